#pragma once

#include "support/FakeAppState.h"

#include <gtest/gtest.h>

namespace tovrel::test {

// A test of an application state over fake services (FakeAppState).
class AppStateFixture : public ::testing::Test, public FakeAppState
{
};

} // namespace tovrel::test
