#pragma once

#include <cstddef>

// The fields of the comma-delimited single-file layout of past performances that this program
// reads, numbered from 1 as the layout's public description numbers them. One line is one
// horse.

constexpr int fieldsPerLine = 1435;

// Larger files are refused, as a card file is, so that every file taken gives a card that
// --card takes back.
constexpr std::size_t largestFile = std::size_t{16} << 20;

// The horse's past races come in blocks of ten fields, the newest first: field F + k is past
// race k + 1. Its workouts in blocks of twelve.
constexpr int pastRacesKept = 10;
constexpr int workoutsKept = 12;

namespace field {
// Today's race, the same on every line of the race.
constexpr int track = 1;
constexpr int date = 2;
constexpr int raceNumber = 3;
constexpr int postPosition = 4;
constexpr int entry = 5;          // "S": scratched
constexpr int distanceYards = 6;  // negative: about
constexpr int surface = 7;
constexpr int raceType = 9;
constexpr int purse = 12;
constexpr int raceClaimingPrice = 13;
constexpr int horseClaimingPrice = 14;
constexpr int allWeather = 25;  // "A"

// The horse.
constexpr int programNumber = 43;
constexpr int horseName = 45;
constexpr int turfStarts = 75;
constexpr int turfWins = 76;
constexpr int turfPlaces = 77;
constexpr int workoutDate = 102;  // + i, i = 0..11
constexpr int workoutTime = 114;  // seconds and hundredths; negative: a bullet
constexpr int workoutYards = 138;
constexpr int daysSinceLastRace = 224;

// Past race k + 1 at field + k.
constexpr int pastDate = 256;
constexpr int pastYards = 316;  // negative: about
constexpr int pastSurface = 326;
constexpr int pastClaimingPrice = 546;  // the horse's, where it ran for one
constexpr int pastPurse = 556;
constexpr int pastFirstCallPosition = 576;
constexpr int pastSecondCallPosition = 586;
constexpr int pastStretchPosition = 606;
constexpr int pastFinishPosition = 616;
constexpr int pastFirstCallLeadOrBehind = 656;  // the lead where the horse led, else behind
constexpr int pastFirstCallBehind = 666;        // blank where the horse led
constexpr int pastSecondCallLeadOrBehind = 676;
constexpr int pastSecondCallBehind = 686;
constexpr int pastStretchLeadOrBehind = 716;
constexpr int pastStretchBehind = 726;
constexpr int pastFinishLeadOrBehind = 736;
constexpr int pastFinishBehind = 746;
constexpr int pastFourFurlongTime = 896;  // the leader's, seconds and hundredths
constexpr int pastSixFurlongTime = 916;
constexpr int pastMileTime = 936;
constexpr int pastFinalTime = 1036;
constexpr int pastRaceType = 1086;
constexpr int pastAllWeather = 1403;
}  // namespace field
