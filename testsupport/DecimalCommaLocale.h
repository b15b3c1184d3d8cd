// A user whose locale writes numbers with a decimal comma, for the tests of what a program
// prints and writes for other programs to read.
#pragma once

#include <string>
#include <vector>

// The environment ("NAME=value") that puts a program in de_DE.UTF-8, made once per test
// process with localedef in a scratch folder (the system need not have the locale). Empty,
// with the reason in error, when it cannot be made.
std::vector<std::string> DecimalCommaLocale(std::string& error);
