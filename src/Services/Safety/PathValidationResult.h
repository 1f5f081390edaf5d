#pragma once

#include <QString>

#include <optional>

namespace tovrel {

// The guard's verdict: allowed, or blocked with one sentence for the user.
class PathValidationResult
{
public:
    static PathValidationResult allowed() { return PathValidationResult(std::nullopt); }
    static PathValidationResult blocked(QString sentence)
    {
        return PathValidationResult(std::move(sentence));
    }

    bool isAllowed() const { return !m_blockedSentence.has_value(); }
    // The refusal sentence; none when allowed.
    const std::optional<QString> &blockedSentence() const { return m_blockedSentence; }

private:
    explicit PathValidationResult(std::optional<QString> blockedSentence)
        : m_blockedSentence(std::move(blockedSentence))
    {}

    std::optional<QString> m_blockedSentence;
};

} // namespace tovrel
