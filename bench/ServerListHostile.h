// Lists a careless or hostile logon server could send: parents named in chains far deeper
// than any real list, and a kind with as many rooms as the 16-bit ids allow, arriving in
// every order. Each case runs in a process of its own (see ServerListBench.cpp), so one
// that ends the process or never finishes cannot take the others with it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Names of the cases, in the order they run.
std::vector<std::string> HostileCaseNames();
// Exit codes of a case that ran to its end (with its rows as they should be, or not).
constexpr int kCaseFinished = 100;
constexpr int kCaseFinishedBadly = 101;
// Runs one case in this process and prints its line; returns its exit code.
int RunHostileCase(const std::string& strName);
