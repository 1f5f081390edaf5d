#pragma once

#include "support/FakeAppState.h"

#include <gtest/gtest.h>

namespace tovrel::test {

// A test with an application state over fake services; see FakeAppState.
class AppStateFixture : public ::testing::Test, protected FakeAppState
{
};

} // namespace tovrel::test
