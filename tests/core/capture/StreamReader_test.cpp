// What the stream reader takes from a server's words: the title of an ICY metadata block, and
// an address as it may be shown.

#include "core/capture/StreamReader.h"

#include <gtest/gtest.h>

using namespace tolvane;

// Titles hold apostrophes and end at "';"; text that is not UTF-8 is Latin-1 (older servers);
// control characters do not reach the log; a block without a title has none.
TEST(StreamReader, IcyStreamTitle)
{
    const struct {
        QByteArray block;
        std::optional<QString> title;
    } cases[] = {
        {"StreamTitle='Don't Stop';StreamUrl='http://x/';", QStringLiteral("Don't Stop")},
        {"StreamTitle='Sigur R\xc3\xb3s - Hopp\xc3\xadpolla';", QStringLiteral("Sigur Rós - Hoppípolla")},
        {"StreamTitle='Caf\xe9 del Mar';", QStringLiteral("Café del Mar")},
        {"StreamTitle='a\r\nb\tc';", QStringLiteral("a b c")},
        {"StreamTitle='no end", std::nullopt},
        {"StreamTitle='';", QString()},
        {"StreamUrl='http://x/';", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StreamReader::IcyStreamTitle(c.block), c.title) << c.block.toStdString();
    EXPECT_EQ(StreamReader::IcyStreamTitle("StreamTitle='" + QByteArray(1000, 'x') + "';")->size(), 256);
}

// A user name and password in an address never reach the log or a message.
TEST(StreamReader, ShownWithoutCredentials)
{
    EXPECT_EQ(StreamReader::Shown("https://user:secret@radio.example:8000/live.mp3"),
              QStringLiteral("https://radio.example:8000/live.mp3"));
}
