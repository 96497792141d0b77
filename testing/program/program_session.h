#pragma once

// A whole run of the program, headless, as a test fixture.

#include <gtest/gtest.h>

#include "testing/program/program_on_fakes.h"

struct ProgramSession : ::testing::Test, ProgramOnFakes {};
