#pragma once

#include <QObject>
#include <QPointer>

namespace tovrel {

// The moves to the Trash under way, which a quit of the application waits for. The application state
// owns one and reads isMoving() as its moving-items flag; every move operation of a view model holds a
// token for as long as it runs, so the flag cannot be left set by a forgotten reset.
class MovesInProgress : public QObject
{
    Q_OBJECT

public:
    // One move under way, ended when the token is destroyed or assigned over. Move-only.
    class Token
    {
    public:
        Token(Token &&other) noexcept;
        Token &operator=(Token &&other) noexcept;
        Token(const Token &) = delete;
        Token &operator=(const Token &) = delete;
        ~Token();

    private:
        friend class MovesInProgress;
        explicit Token(MovesInProgress *moves);
        void release();

        QPointer<MovesInProgress> m_moves;
    };

    using QObject::QObject;

    [[nodiscard]] Token begin();

    qint64 count() const { return m_count; }
    bool isMoving() const { return m_count > 0; }

signals:
    // The count went from 0 to 1 or back.
    void isMovingChanged(bool isMoving);

private:
    void end();

    qint64 m_count = 0;
};

} // namespace tovrel
