#include "Platform/Sha256.h"

#include <openssl/evp.h>

#include <array>

namespace tovrel {

namespace {

// Fetched once: an implicit fetch on every initialisation costs a provider look-up per file.
const EVP_MD *sha256Algorithm()
{
    static EVP_MD *const algorithm = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return algorithm;
}

QString hexText(const unsigned char *bytes, unsigned int length)
{
    static constexpr char digits[] = "0123456789abcdef";
    QString text(static_cast<qsizetype>(length) * 2, Qt::Uninitialized);
    QChar *out = text.data();
    for (unsigned int i = 0; i < length; ++i) {
        *out++ = QLatin1Char(digits[bytes[i] >> 4]);
        *out++ = QLatin1Char(digits[bytes[i] & 0x0f]);
    }
    return text;
}

} // namespace

Sha256::Sha256() : m_context(EVP_MD_CTX_new())
{
    m_failed = m_context == nullptr || sha256Algorithm() == nullptr ||
               EVP_DigestInit_ex(m_context, sha256Algorithm(), nullptr) != 1;
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(m_context);
}

std::optional<QString> Sha256::digest(QByteArrayView data)
{
    if (sha256Algorithm() == nullptr)
        return std::nullopt;
    std::array<unsigned char, EVP_MAX_MD_SIZE> bytes{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), static_cast<std::size_t>(data.size()), bytes.data(), &length,
                   sha256Algorithm(), nullptr) != 1)
        return std::nullopt;
    return hexText(bytes.data(), length);
}

bool Sha256::update(const void *data, std::size_t length)
{
    if (!m_failed && length > 0)
        m_failed = EVP_DigestUpdate(m_context, data, length) != 1;
    return !m_failed;
}

std::optional<QString> Sha256::finish()
{
    if (m_failed)
        return std::nullopt;
    m_failed = true;
    std::array<unsigned char, EVP_MAX_MD_SIZE> bytes{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context, bytes.data(), &length) != 1)
        return std::nullopt;
    return hexText(bytes.data(), length);
}

} // namespace tovrel
