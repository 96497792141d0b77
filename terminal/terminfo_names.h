/*
 * Declares the standard capabilities' names as three tables whose lengths are part of their types,
 * one per kind.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

constexpr std::size_t booleanCount = 44;
constexpr std::size_t numberCount = 39;
constexpr std::size_t stringCount = 414;

extern const std::array<std::string_view, booleanCount> booleanNames;
extern const std::array<std::string_view, numberCount> numberNames;
extern const std::array<std::string_view, stringCount> stringNames;
