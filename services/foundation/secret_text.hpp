#pragma once
// Keys and tokens in log lines: only their last four characters show, so a line can tell two keys
// apart without giving one away.
#include <string>
#include <string_view>

class SecretText {
public:
    /// Every character but the last four replaced by '*'; a text of four characters or fewer is
    /// masked whole. Counts bytes, which is what keys are made of.
    static std::string Masked(std::string_view secret);
};
