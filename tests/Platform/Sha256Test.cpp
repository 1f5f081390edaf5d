#include "Platform/Sha256.h"

#include <gtest/gtest.h>

using tovrel::Sha256;

TEST(Sha256, KnownDigests)
{
    EXPECT_EQ(Sha256::digest(""),
              QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(Sha256::digest("abc"),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

TEST(Sha256, StreamedInUnevenChunksEqualsOneShot)
{
    QByteArray data;
    for (int i = 0; i < 100'000; ++i)
        data.append(static_cast<char>(i * 7 % 251));
    Sha256 streamed;
    for (qsizetype offset = 0, chunk = 1; offset < data.size(); offset += chunk, chunk = chunk * 3 + 1)
        ASSERT_TRUE(streamed.update(data.constData() + offset, std::min(chunk, data.size() - offset)));
    const std::optional<tovrel::Sha256Digest> digest = streamed.finish();
    ASSERT_TRUE(digest);
    EXPECT_EQ(digest->text(), Sha256::digest(data));
    EXPECT_EQ(streamed.finish(), std::nullopt) << "a finished computation gives no second digest";
}

TEST(Sha256, ACopyGoesOnFromWhereTheOriginalStands)
{
    Sha256 shared;
    ASSERT_TRUE(shared.update("common ", 7));
    Sha256 copy(shared);
    Sha256 moved(std::move(shared));
    ASSERT_TRUE(copy.update("end", 3));
    ASSERT_TRUE(moved.update("other end", 9));
    EXPECT_EQ(copy.finish()->text(), Sha256::digest("common end"));
    EXPECT_EQ(moved.finish()->text(), Sha256::digest("common other end"));
    EXPECT_EQ(Sha256(moved).finish(), std::nullopt) << "a copy of a finished computation gives no digest";
}
