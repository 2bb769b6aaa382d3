#pragma once

// A generated sequence whose steps call helpers that check with GoogleTest (EXPECT_*, ASSERT_*):
// such a check records its failure with GoogleTest and returns, and RapidCheck, seeing no
// exception, takes the sequence as passed ("no exceptions thrown") and never shrinks it. Run the
// sequence through this instead: a GoogleTest failure inside it fails the sequence with the
// failure's own file, line and message, so that RapidCheck shrinks it and prints them.

#include <exception>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <rapidcheck.h>

namespace testsupport {

template <typename Sequence>
void failingOnGoogleTestChecks(Sequence&& sequence) {
    ::testing::TestPartResultArray results;
    std::exception_ptr thrown;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        try {
            sequence();
        } catch (...) {
            thrown = std::current_exception();
        }
    }
    std::string failures;
    for (int k = 0; k < results.size(); ++k) {
        const ::testing::TestPartResult& r = results.GetTestPartResult(k);
        if (!r.failed()) continue;
        failures += std::string(r.file_name() ? r.file_name() : "?") + ":" + std::to_string(r.line_number()) +
                    ": " + r.message() + "\n";
    }
    if (!failures.empty()) RC_FAIL(failures);
    if (thrown) std::rethrow_exception(thrown);
}

}  // namespace testsupport
