#pragma once

// The returns of the whole-return table (heleaangiftetabel_test.cpp), by
// name, for tests that recalculate every one of them.

#include "testsupport/testaangifte.h"

#include <functional>
#include <string>
#include <vector>

struct THeleAangifteBouwer {
    std::string naam;
    std::function<void(ibtest::TTestAangifte&)> bouw;
};

std::vector<THeleAangifteBouwer> HeleAangifteTabelBouwers();
