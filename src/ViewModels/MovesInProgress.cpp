/*
 * Counts running moves through tokens: begin() raises the count and a token's release lowers it.
 * Two overlapping moves signal true once, at the first start, and false once, at the last end.
 */
#include "ViewModels/MovesInProgress.h"

#include <utility>

namespace tovrel {

MovesInProgress::Token::Token(MovesInProgress *moves) : m_moves(moves) {}

MovesInProgress::Token::Token(Token &&other) noexcept : m_moves(std::exchange(other.m_moves, nullptr)) {}

MovesInProgress::Token &MovesInProgress::Token::operator=(Token &&other) noexcept
{
    if (this != &other) {
        release();
        m_moves = std::exchange(other.m_moves, nullptr);
    }
    return *this;
}

MovesInProgress::Token::~Token()
{
    release();
}

void MovesInProgress::Token::release()
{
    if (m_moves) {
        // m_moves is cleared before end() emits, so a repeated release does nothing.
        std::exchange(m_moves, nullptr)->end();
    }
}

MovesInProgress::Token MovesInProgress::begin()
{
    if (++m_count == 1) {
        emit isMovingChanged(true);
    }
    return Token(this);
}

void MovesInProgress::end()
{
    if (--m_count == 0) {
        emit isMovingChanged(false);
    }
}

} // namespace tovrel
