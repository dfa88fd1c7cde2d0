#include "SettingsFile.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(SettingsFile, WritesTheExactLine)
{
    AppState state;
    state.CurrencySymbol = "$";
    state.PrtFontChoice = 1;
    state.UserName = "";
    EXPECT_EQ(SettingsLine(state), "\"$\",1,\"\"\r\n");
    state.CurrencySymbol = " $";
    state.PrtFontChoice = 0;
    state.UserName = "Pat Doe, Jr";
    EXPECT_EQ(SettingsLine(state), "\" $\",0,\"Pat Doe, Jr\"\r\n");
}

TEST(SettingsFile, RoundTrip)
{
    AppState written;
    written.CurrencySymbol = "US";
    written.PrtFontChoice = 1;
    written.UserName = "Pat Doe, Jr";
    AppState read;
    ASSERT_TRUE(ReadSettings(SettingsLine(written), read));
    EXPECT_EQ(read.CurrencySymbol, "US");
    EXPECT_EQ(read.PrtFontChoice, 1);
    EXPECT_EQ(read.UserName, "Pat Doe, Jr");

    // A pasted double quote must not cut the name short on the next start.
    written.CurrencySymbol = "\"$";
    written.UserName = "Ann \"Q\" Lee, Jr";
    ASSERT_TRUE(ReadSettings(SettingsLine(written), read));
    EXPECT_EQ(read.CurrencySymbol, "$");
    EXPECT_EQ(read.UserName, "Ann Q Lee, Jr");
}

struct BadFileRow {
    const char* name;
    std::string contents;
    bool complete;
    std::string symbol;
    std::int16_t font;
    const char* user;
};

class SettingsReading : public ::testing::TestWithParam<BadFileRow> {};

TEST_P(SettingsReading, KeepsWhatWasReadAndDefaultsTheRest)
{
    AppState state;
    state.CurrencySymbol = "";
    state.LinesPerPage = 58;
    const auto& row = GetParam();
    EXPECT_EQ(ReadSettings(row.contents, state), row.complete);
    EXPECT_EQ(state.CurrencySymbol, row.symbol);
    EXPECT_EQ(state.PrtFontChoice, row.font);
    EXPECT_EQ(state.UserName, row.user);
    EXPECT_EQ(state.LinesPerPage, row.complete ? 58 : 53);
}

INSTANTIATE_TEST_SUITE_P(Rows, SettingsReading,
    ::testing::ValuesIn(std::vector<BadFileRow>{
        {"complete", "\"\xE2\x82\xAC\",1,\"Ann\"\r\n", true, "\xE2\x82\xAC", 1, "Ann"},
        {"fourth_field_ignored", "\"$\",0,\"Ann\",\"extra\"\r\n", true, "$", 0, "Ann"},
        {"unquoted_fields", " $ , 1 , Ann\n", true, "$", 1, "Ann"},
        {"empty_symbol_becomes_dollar", "\"\",1,\"Ann\"", true, "$", 1, "Ann"},
        {"empty_file", "", false, "$", 0, ""},
        {"symbol_only", "\"US\"", false, "US", 0, ""},
        {"truncated_after_font", "\"US\",1", false, "US", 1, ""},
        {"font_not_a_number", "\"US\",x,\"Ann\"", false, "US", 0, ""},
        {"font_out_of_range", "\"US\",99999,\"Ann\"", false, "US", 0, ""},
        {"unterminated_quote", "\"US", false, "$", 0, ""},
        {"binary", std::string("\x00\x01\xff\xfe,\x02", 6), false, std::string("\x00\x01\xff\xfe", 4), 0, ""},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The huge line reads as one long unquoted symbol followed by nothing.
TEST(SettingsFile, HugeLineIsReadWithoutHanging)
{
    AppState state;
    EXPECT_FALSE(ReadSettings(std::string(1 << 20, 'A'), state));
    EXPECT_EQ(state.CurrencySymbol.size(), std::size_t(1) << 20);
}

TEST(SettingsStore, SavesAtomicallyBesideTheProgramAndReadsBack)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    EXPECT_EQ(store.path(), QDir(dir.path()).filePath("Personal.qmp"));
    AppState state;
    state.CurrencySymbol = " $";
    state.UserName = "Ann";
    ASSERT_TRUE(store.save(state));
    QFile file(store.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "\" $\",0,\"Ann\"\r\n");
    AppState reread;
    store.load(reread);
    EXPECT_EQ(reread.CurrencySymbol, " $");
    EXPECT_EQ(reread.UserName, "Ann");
}

TEST(SettingsStore, AFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    AppState state;
    state.UserName = "Old";
    ASSERT_TRUE(store.save(state));
    state.UserName = std::string(200, 'N'); // longer than the disk lets the file grow
    bool saved = true;
    {
        test::FileSizeLimit limit(64);
        saved = store.save(state);
    }
    EXPECT_FALSE(saved);
    AppState reread;
    store.load(reread);
    EXPECT_EQ(reread.UserName, "Old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Personal.qmp"}) << "no temporary file left";
}

TEST(SettingsStore, MissingFileGivesDefaults)
{
    QTemporaryDir dir;
    AppState state;
    state.CurrencySymbol = "";
    SettingsStore(dir.path()).load(state);
    EXPECT_EQ(state.CurrencySymbol, "$");
    EXPECT_EQ(state.PrtFontChoice, 0);
    EXPECT_EQ(state.UserName, "");
    EXPECT_EQ(state.LinesPerPage, 53);
}

} // namespace
} // namespace tv

namespace tv {
namespace {

TEST(SettingsStore, AnInstalledCopyKeepsItsSettingsInTheUsersFolder)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir prefix;
    const QString program = test::MakeInstalledLayout(prefix.path());
    EXPECT_FALSE(IsPortableCopy(program));
    const SettingsStore store(program);
    EXPECT_EQ(QFileInfo(store.path()).absolutePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));

    // A built copy with its guide beside it keeps the file beside it.
    QFile beside(QDir(program).filePath("qmruse.html"));
    ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
    beside.close();
    EXPECT_TRUE(IsPortableCopy(program));
    EXPECT_EQ(SettingsStore(program).path(), QDir(program).filePath("Personal.qmp"));
    QStandardPaths::setTestModeEnabled(false);
}

} // namespace
} // namespace tv
