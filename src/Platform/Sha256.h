#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

struct evp_md_ctx_st;

namespace tovrel {

// The 32 bytes of a SHA-256 digest, compared and hashed as they are; text is made only where it is shown.
struct Sha256Digest
{
    std::array<unsigned char, 32> bytes{};

    // 64 lower-case hexadecimal digits.
    QString text() const;

    bool operator==(const Sha256Digest &) const = default;
};

size_t qHash(const Sha256Digest &digest, size_t seed = 0);

// SHA-256 through OpenSSL's EVP interface: one-shot for data in memory, or streamed chunk by chunk. A failure
// of the library gives no digest.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    // A copy goes on from where the original stands, so bytes shared by several inputs are hashed once.
    Sha256(const Sha256 &other);
    Sha256(Sha256 &&other) noexcept;
    Sha256 &operator=(const Sha256 &) = delete;
    Sha256 &operator=(Sha256 &&) = delete;

    // As text.
    static std::optional<QString> digest(QByteArrayView data);

    // False once the computation has failed; finish() then answers none.
    bool update(const void *data, std::size_t length);
    // Ends the computation; the object is spent afterwards.
    std::optional<Sha256Digest> finish();

private:
    evp_md_ctx_st *m_context = nullptr;
    bool m_failed = false;
};

} // namespace tovrel
