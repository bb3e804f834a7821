// What a call that throws platform::Failure did, for assertions.
#pragma once

#include "platform/Failure.h"

#include <gtest/gtest.h>

namespace halvern::test {

// Success, or failure with the cause the call threw.
template <class Work>
::testing::AssertionResult Succeeds(Work&& work) {
    if (const auto why = platform::FailureOf(work)) return ::testing::AssertionFailure() << why->toStdString();
    return ::testing::AssertionSuccess();
}

// The cause the call threw; empty when it succeeded.
template <class Work>
QString CauseOf(Work&& work) {
    return platform::FailureOf(work).value_or(QString());
}

}  // namespace halvern::test
