#pragma once

// Runs a RapidCheck property (a stateful sequence of a clerk's steps, usually) inside a
// GoogleTest case with the seed and count CI runs, so that every CI run walks the same
// sequences and a failure seen once is seen again.
//
//   TEST(CaseRateOrders, HoldInEveryOrder) {
//     testsupport::checkProperty(60, 25, [] { ... rc::state::check(...) ... });
//   }
//
// By hand, a longer run is one environment variable away:
//   MEDICARE_PROPERTY_SCALE=10   runs ten times the CI count, same seed;
//   RC_PARAMS="seed=7 max_success=500 max_size=40"   replaces the CI parameters entirely
//   (RapidCheck's own variable; its "reproduce" string replays a shrunk failure).

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>
#include <rapidcheck.h>

namespace rc::detail {
// The listener RapidCheck's own checks report to (defined in librapidcheck, declared by no header).
TestListener& globalTestListener();
}  // namespace rc::detail

namespace testsupport {

// The seed every CI run starts from.
inline constexpr std::uint64_t kPropertySeed = 20261214;

inline int propertyScale() {
  const char* scale = std::getenv("MEDICARE_PROPERTY_SCALE");
  if (scale == nullptr || *scale == '\0') return 1;
  const int n = std::atoi(scale);
  return n > 0 ? n : 1;
}

// ciCount: sequences CI runs; maxSize: the longest sequence of steps RapidCheck generates.
template <typename Testable>
void checkProperty(int ciCount, int maxSize, Testable&& testable) {
  using namespace rc::detail;
  const auto& config = configuration();
  TestParams params = config.testParams;
  const char* own = std::getenv("RC_PARAMS");
  if (own == nullptr || *own == '\0') {
    params.seed = kPropertySeed;
    params.maxSuccess = ciCount * propertyScale();
    params.maxSize = maxSize;
  }
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  TestMetadata metadata;
  metadata.id = std::string(info->test_suite_name()) + "/" + info->name();
  metadata.description = info->name();

  // RapidCheck's own start-up line names a seed of its own choosing, which this run does not use
  // unless RC_PARAMS gives it: the seed and count run are these.
  std::cout << "[ property ] " << metadata.id << ": seed " << params.seed << ", " << params.maxSuccess
            << " sequences of at most " << params.maxSize << " steps" << std::endl;
  // RapidCheck shows a failure by running its sequence once more and printing what that run says:
  // where the second run passes (the sequence leaned on something the run before left), it prints
  // "no exceptions thrown". What the failed check itself said is kept here and printed beside it.
  std::string failedCheck;
  const auto keepingWhatFailed = [&testable, &failedCheck]() -> std::invoke_result_t<Testable&> {
    try {
      return testable();
    } catch (const CaseResult& r) {
      if (r.type == CaseResult::Type::Failure) failedCheck = r.description;
      throw;
    } catch (const std::exception& e) {
      failedCheck = std::string("Exception thrown with message:\n") + e.what();
      throw;
    }
  };
  const auto property = toProperty(keepingWhatFailed);
  TestListener& listener = globalTestListener();
  const TestResult result = checkProperty(property, metadata, params, listener, config.reproduce);
  if (!result.template is<SuccessResult>()) {
    std::ostringstream message;
    printResultMessage(result, message);
    if (!failedCheck.empty() && message.str().find(failedCheck) == std::string::npos)
      message << "\n\nThe last failed run of the sequences said (the run printed above did not fail "
                 "the same way):\n"
              << failedCheck;
    FAIL() << message.str();
  }
}

// A whole number in [lo, hi), drawn alike at every size and shrinking towards lo. RapidCheck's own
// `gen::inRange` narrows its range with the size (below size 50, `inRange(0, 2)` is always 0), so a
// sequence of a property run at a small size would never reach most of the choices it names.
inline rc::Gen<int> pick(int lo, int hi) { return rc::gen::resize(100, rc::gen::inRange(lo, hi)); }

}  // namespace testsupport
