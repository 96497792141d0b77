#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ability/distance_code.h"
#include "pastperf/file_records.h"

// The lengths of the distance menu in yards, as the file measures races.
struct MenuLength {
  DistanceCode code;
  int yards;
  std::string_view name;
};

std::span<const MenuLength> menuLengths();

// The menu's length of exactly `yards`, or nullptr.
const MenuLength* exactMenuLength(int yards);

// The menu's length nearest to `yards`; of two as near, the shorter.
const MenuLength& nearestMenuLength(int yards);

// The leader's time the second time question of a rated race asks for.
enum class SecondTime : uint8_t { finalTime, sixFurlongs, mile };

// What a pass of the ability rating reads of a past race of one length: the second time, the
// call at the half mile (the horse's lengths after 4 furlongs) and the call of the second
// time's lengths, by the points of call of the race's length.
struct CallsRead {
  SecondTime secondTime;
  CallIndex halfMileCall;
  CallIndex secondTimeCall;
};

// For the codes the method rates, 2 to 11; nullptr for the others.
const CallsRead* callsReadFor(DistanceCode code);

// The method's refusal of a race of this length ("Don't use such a short race"), or empty.
std::string_view refusalOf(DistanceCode code);
