#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

struct evp_md_ctx_st;

namespace tovrel {

// SHA-256 through OpenSSL's EVP interface: one-shot for data in memory, or streamed chunk by chunk.
// Digests are given as 64 lower-case hexadecimal digits; a failure of the library gives none.
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    static std::optional<QString> digest(QByteArrayView data);

    // False once the computation has failed; finish() then answers none.
    bool update(const void *data, std::size_t length);
    // Ends the computation; the object is spent afterwards.
    std::optional<QString> finish();

private:
    evp_md_ctx_st *m_context = nullptr;
    bool m_failed = false;
};

} // namespace tovrel
