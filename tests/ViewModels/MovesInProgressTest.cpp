/*
 * Checks how tokens standing for moves drive a counter, and that its signal reports only the
 * change between none and some.
 */
#include "ViewModels/MovesInProgress.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace tovrel {
namespace {

TEST(MovesInProgressTest, CountsTheTokensHeldAndSignalsOnlyTheEdges)
{
    MovesInProgress moves;
    QSignalSpy changed(&moves, &MovesInProgress::isMovingChanged);
    std::optional<MovesInProgress::Token> first(moves.begin());
    std::optional<MovesInProgress::Token> second(moves.begin());
    EXPECT_EQ(moves.count(), 2);
    EXPECT_TRUE(moves.isMoving());

    // Handing a token on keeps its move; assigning over a token ends the move it held.
    MovesInProgress::Token handedOn(std::move(*first));
    // The emptied token dies here and must not end the move it handed on.
    first.reset();
    EXPECT_EQ(moves.count(), 2);
    handedOn = std::move(*second);
    EXPECT_EQ(moves.count(), 1);
    second.reset();
    EXPECT_EQ(moves.count(), 1);
    EXPECT_TRUE(moves.isMoving());
    {
        const MovesInProgress::Token ended = std::move(handedOn);
    }
    EXPECT_EQ(moves.count(), 0);
    EXPECT_FALSE(moves.isMoving());

    // The count ran 1, 2, 1, 0, so only the first and last steps signal: true, then false.
    ASSERT_EQ(changed.size(), 2);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_FALSE(changed.at(1).at(0).toBool());
}

TEST(MovesInProgressTest, ATokenOutlivingItsCounterIsHarmless)
{
    auto moves = std::make_unique<MovesInProgress>();
    // Destroyed after its counter, at the end of the test, so its destructor must cope without
    // one.
    const MovesInProgress::Token token = moves->begin();
    moves.reset();
}

} // namespace
} // namespace tovrel
