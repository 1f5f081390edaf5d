#include "Platform/Sha256.h"

#include <QHashFunctions>

#include <openssl/evp.h>

#include <cstring>
#include <utility>

namespace tovrel {

namespace {

// Fetched once: an implicit fetch on every initialisation costs a provider look-up per file.
const EVP_MD *sha256Algorithm()
{
    static EVP_MD *const algorithm = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return algorithm;
}

} // namespace

QString Sha256Digest::text() const
{
    static constexpr char digits[] = "0123456789abcdef";
    QString text(qsizetype(bytes.size()) * 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (const unsigned char byte : bytes) {
        *out++ = QLatin1Char(digits[byte >> 4]);
        *out++ = QLatin1Char(digits[byte & 0x0f]);
    }
    return text;
}

size_t qHash(const Sha256Digest &digest, size_t seed)
{
    // The bytes of a digest are already evenly spread: any eight of them make a good hash.
    quint64 head = 0;
    std::memcpy(&head, digest.bytes.data(), sizeof head);
    return ::qHash(head, seed);
}

Sha256::Sha256() : m_context(EVP_MD_CTX_new())
{
    m_failed = m_context == nullptr || sha256Algorithm() == nullptr ||
               EVP_DigestInit_ex(m_context, sha256Algorithm(), nullptr) != 1;
}

Sha256::Sha256(const Sha256 &other) : m_context(EVP_MD_CTX_new())
{
    m_failed = other.m_failed || m_context == nullptr || EVP_MD_CTX_copy_ex(m_context, other.m_context) != 1;
}

Sha256::Sha256(Sha256 &&other) noexcept
    : m_context(std::exchange(other.m_context, nullptr)), m_failed(std::exchange(other.m_failed, true))
{}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_context);
}

std::optional<QString> Sha256::digest(QByteArrayView data)
{
    Sha256 hash;
    hash.update(data.data(), std::size_t(data.size()));
    const std::optional<Sha256Digest> digest = hash.finish();
    return digest ? std::optional<QString>(digest->text()) : std::nullopt;
}

bool Sha256::update(const void *data, std::size_t length)
{
    if (!m_failed && length > 0)
        m_failed = EVP_DigestUpdate(m_context, data, length) != 1;
    return !m_failed;
}

std::optional<Sha256Digest> Sha256::finish()
{
    if (m_failed)
        return std::nullopt;
    m_failed = true;
    Sha256Digest digest;
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context, digest.bytes.data(), &length) != 1 || length != digest.bytes.size())
        return std::nullopt;
    return digest;
}

} // namespace tovrel
