/*
 * Checks the settings text and the file that holds it. The first tests take AppState through
 * SettingsLine and ReadSettings as plain strings, among them damaged, cut and differently encoded
 * input. The rest go through SettingsStore, which settles on a path when built and then loads and
 * saves there, and they compare the raw bytes on disk as well as the state read back. Each store
 * test works in its own QTemporaryDir and puts the link, FIFO, directory or blocking file in place
 * before the load or save it is meant to disturb. Two tests also change state of the whole
 * process, an environment variable or the test mode of QStandardPaths, and set it again before
 * they end.
 */
#include "SettingsFile.h"
#include "SettingsStore.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace tv {
namespace {

// The format is the quoted symbol, the bare font number, the quoted name, then CR LF. The second
// state shows why the texts are quoted: the leading space of " $" and the comma in "Pat Doe, Jr"
// must survive as part of their fields.
TEST(SettingsFile, WritesTheExactLine)
{
    AppState state;
    state.currencySymbol = "$";
    state.printerFontChoice = 1;
    state.userName = "";
    EXPECT_EQ(SettingsLine(state), "\"$\",1,\"\"\r\n");
    state.currencySymbol = " $";
    state.printerFontChoice = 0;
    state.userName = "Pat Doe, Jr";
    EXPECT_EQ(SettingsLine(state), "\" $\",0,\"Pat Doe, Jr\"\r\n");
}

TEST(SettingsFile, RoundTrip)
{
    AppState written;
    written.currencySymbol = "US";
    written.printerFontChoice = 1;
    written.userName = "Pat Doe, Jr";
    AppState read;
    ASSERT_TRUE(ReadSettings(SettingsLine(written), read));
    EXPECT_EQ(read.currencySymbol, "US");
    EXPECT_EQ(read.printerFontChoice, 1);
    EXPECT_EQ(read.userName, "Pat Doe, Jr");

    // A pasted double quote must not cut the name short on the next start.
    written.currencySymbol = "\"$";
    written.userName = "Ann \"Q\" Lee, Jr";
    // The state filled by the first read is used again, so these expectations also need
    // ReadSettings to overwrite earlier values. Quotes inside a text are lost over the round trip
    // while the text around them stays: a quote followed by $ comes back as $, and the comma in
    // the name still does not split it.
    ASSERT_TRUE(ReadSettings(SettingsLine(written), read));
    EXPECT_EQ(read.currencySymbol, "$");
    EXPECT_EQ(read.userName, "Ann Q Lee, Jr");
}

struct BadFileRow {
    const char* name;
    // A std::string, not a C string, because the binary and UTF-16 rows contain zero bytes; those
    // rows pass their length explicitly.
    std::string contents;
    // The expected result of ReadSettings: true when all three fields could be read. With false
    // the fields before the damage are still expected in the state, as in "US",1 which gives US
    // and 1 and an empty name.
    bool complete;
    std::string symbol;
    std::int16_t font;
    const char* user;
};

class SettingsReading : public ::testing::TestWithParam<BadFileRow> { };

TEST_P(SettingsReading, KeepsWhatWasReadAndDefaultsTheRest)
{
    AppState state;
    // Emptied first so that a "$" found afterwards must have been put there by ReadSettings and
    // cannot be left over from the state's own initial value.
    state.currencySymbol = "";
    const auto& row = GetParam();
    EXPECT_EQ(ReadSettings(row.contents, state), row.complete);
    EXPECT_EQ(state.currencySymbol, row.symbol);
    EXPECT_EQ(state.printerFontChoice, row.font);
    EXPECT_EQ(state.userName, row.user);
}

// 99999 does not fit the 16-bit font field, so it counts as unreadable and leaves 0. In the binary
// row FF FE is no byte order mark, since it is not at the start: the control bytes go and the two
// others read as code page letters. The symbol is cut to two characters, not two bytes: three euro
// signs, nine bytes in UTF-8, leave two. The UTF-16 literals are split before a digit because \0
// followed by 1 in one literal would be a single octal escape.
INSTANTIATE_TEST_SUITE_P(Rows, SettingsReading,
    ::testing::ValuesIn(std::vector<BadFileRow> {
        { "complete", "\"\xE2\x82\xAC\",1,\"Ann\"\r\n", true, "\xE2\x82\xAC", 1, "Ann" },
        { "fourth_field_ignored", "\"$\",0,\"Ann\",\"extra\"\r\n", true, "$", 0, "Ann" },
        { "unquoted_fields", " $ , 1 , Ann\n", true, "$", 1, "Ann" },
        { "empty_symbol_becomes_dollar", "\"\",1,\"Ann\"", true, "$", 1, "Ann" },
        { "empty_file", "", false, "$", 0, "" },
        { "symbol_only", "\"US\"", false, "US", 0, "" },
        { "truncated_after_font", "\"US\",1", false, "US", 1, "" },
        { "font_not_a_number", "\"US\",x,\"Ann\"", false, "US", 0, "" },
        { "font_out_of_range", "\"US\",99999,\"Ann\"", false, "US", 0, "" },
        { "unterminated_quote", "\"US", false, "$", 0, "" },
        { "binary", std::string("\x00\x01\xff\xfe,\x02", 6), false, "\xC3\xBF\xC3\xBE", 0, "" },
        { "code_page_pound", "\"\xA3\",0,\"Jos\xE9\"\r\n", true, "\xC2\xA3", 0, "Jos\xC3\xA9" },
        { "code_page_euro", "\"\x80\",1,\"\"\r\n", true, "\xE2\x82\xAC", 1, "" },
        { "utf8_with_mark", "\xEF\xBB\xBF\"\xC2\xA3\",1,\"Ann\"\r\n", true, "\xC2\xA3", 1, "Ann" },
        { "utf16_little_endian",
            std::string("\xFF\xFE\"\0\xA3\0\"\0,\0"
                        "1\0,\0\"\0A\0n\0n\0\"\0\r\0\n\0",
                28),
            true, "\xC2\xA3", 1, "Ann" },
        { "utf16_big_endian",
            std::string("\xFE\xFF\0\"\x20\xAC\0\"\0,\0"
                        "0\0,\0\"\0\"",
                18),
            true, "\xE2\x82\xAC", 0, "" },
        { "utf16_cut_in_the_middle",
            std::string("\xFF\xFE\"\0$\0\"\0,\0"
                        "1\0,\0",
                14),
            false, "$", 1, "" },
        { "symbol_longer_than_its_box", "\"$$$$$$$$$$$$\",0,\"Ann\"\r\n", true, "$$", 0, "Ann" },
        { "symbol_of_wide_characters", "\"\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\",0,\"\"", true,
            "\xE2\x82\xAC\xE2\x82\xAC", 0, "" },
        { "control_characters_dropped", std::string("\"U\0S\",0,\"A\x07nn\"", 14), true, "US", 0, "Ann" },
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The huge line reads as one long unquoted symbol followed by nothing.
TEST(SettingsFile, HugeLineIsReadWithoutHanging)
{
    AppState state;
    // 1 << 20 is 1,048,576 letters with no comma or line end. The font and name are missing, so
    // the result is false, yet the symbol is kept, cut to its two characters.
    EXPECT_FALSE(ReadSettings(std::string(1 << 20, 'A'), state));
    EXPECT_EQ(state.currencySymbol, "AA") << "cut as the box cuts it";
}

TEST(SettingsStore, SavesAtomicallyBesideTheProgramAndReadsBack)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    // With a bare temporary directory as the program's folder, the file belongs directly in that
    // folder.
    EXPECT_EQ(store.path(), QDir(dir.path()).filePath("Personal.qmp"));
    AppState state;
    state.currencySymbol = " $";
    state.userName = "Ann";
    ASSERT_TRUE(store.save(state));
    // The bytes are read without the store first. A save and load that shared the same mistake
    // would agree with each other, but not with this line.
    QFile file(store.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "\" $\",0,\"Ann\"\r\n");
    AppState reread;
    store.load(reread);
    EXPECT_EQ(reread.currencySymbol, " $");
    EXPECT_EQ(reread.userName, "Ann");
}

TEST(SettingsStore, AFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    AppState state;
    state.userName = "Old";
    ASSERT_TRUE(store.save(state));
    state.userName = std::string(200, 'N'); // longer than the disk lets the file grow
    // Starts as true so that the false expected below can come from nowhere but the save.
    bool saved = true;
    {
        // The block confines the limit to one save. The name alone is 200 bytes against a limit of
        // 64, so the write must fail part way, while the short file saved before fits.
        test::FileSizeLimit limit(64);
        saved = store.save(state);
    }
    EXPECT_FALSE(saved);
    AppState reread;
    store.load(reread);
    EXPECT_EQ(reread.userName, "Old");
    // The listing must hold the settings file and nothing else, so a save that fails has to clear
    // away whatever it wrote to on the way.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { "Personal.qmp" }) << "no temporary file left";
}

// What is not a regular file gives the defaults at once. A save puts a
// regular file in place of a link without writing through it; a FIFO or a
// directory itself is not replaced, and the save says why.
struct NotAFileRow {
    const char* name;
    // Puts the row's obstacle at path, the store's own file name. dir is for whatever a link
    // should point to. It returns void, which the ASSERT macros inside the lambdas need.
    std::function<void(const QString& path, const QString& dir)> make;
    const char* refusal = ""; // why the save fails, "" when it replaces the link
};

class SettingsNotAFile : public ::testing::TestWithParam<NotAFileRow> { };

TEST_P(SettingsNotAFile, GivesDefaultsWithoutWaitingAndSavingReplacesIt)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    // The store is built first because the obstacle must lie exactly at the path it chose, and
    // nothing may be there yet for mkfifo, mkdir or link to succeed.
    GetParam().make(store.path(), dir.path());
    AppState state;
    state.currencySymbol = "";
    store.load(state); // a FIFO opened for reading would wait here for ever
    EXPECT_EQ(state.currencySymbol, "$");
    state.userName = "Ann";
    FileError error;
    const bool saved = store.save(state, &error);
    // Checked for both outcomes: a save that succeeds must leave the reason empty, which matches
    // the default refusal "".
    EXPECT_EQ(error.reason.toStdString(), GetParam().refusal);
    // Tests the first character, so refusal must never be null; "" means that the save is expected
    // to succeed.
    if (*GetParam().refusal) {
        EXPECT_FALSE(saved);
        return;
    }
    ASSERT_TRUE(saved);
    EXPECT_TRUE(QFileInfo(store.path()).isFile());
    // Being a regular file is not enough, since QFileInfo follows links: isFile() is also true for
    // a link to a regular file. This line shows that the link itself is gone.
    EXPECT_FALSE(QFileInfo(store.path()).isSymLink());
    AppState reread;
    store.load(reread);
    EXPECT_EQ(reread.userName, "Ann");
}

// The FIFO and the directory are refused, each with its own reason; the three links are replaced.
// /dev/zero never reaches an end, so a load that read through that link would not finish.
INSTANTIATE_TEST_SUITE_P(Kinds, SettingsNotAFile,
    ::testing::Values(NotAFileRow { "Fifo",
                          [](const QString& path, const QString&) {
                              ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
                          },
                          "it is not a regular file" },
        NotAFileRow { "LinkToAFifo",
            [](const QString& path, const QString& dir) {
                const QString fifo = QDir(dir).filePath("pipe");
                ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
                ASSERT_TRUE(QFile::link(fifo, path));
            } },
        NotAFileRow {
            "LinkToADevice", [](const QString& path, const QString&) { ASSERT_TRUE(QFile::link("/dev/zero", path)); } },
        NotAFileRow { "DanglingLink",
            [](const QString& path, const QString& dir) {
                // Nothing creates "gone", so the link exists but its target does not.
                ASSERT_TRUE(QFile::link(QDir(dir).filePath("gone"), path));
            } },
        NotAFileRow { "Directory", [](const QString& path, const QString&) { ASSERT_TRUE(QDir().mkdir(path)); },
            "a folder has that name" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStore, ALinkToARegularFileIsReadAndThatFileReplaced)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    const QString real = QDir(dir.path()).filePath("real.qmp");
    {
        // The block closes the file, and so flushes it, before the store reads it through the
        // link.
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\"US\",1,\"Ann\"\r\n");
    }
    ASSERT_TRUE(QFile::link(real, store.path()));
    AppState state;
    store.load(state);
    EXPECT_EQ(state.currencySymbol, "US");
    // Only the name is changed after the load, so the US and 1 expected in the file below also
    // show that the loaded values are carried into the save.
    state.userName = "Bob";
    ASSERT_TRUE(store.save(state));
    EXPECT_TRUE(QFileInfo(store.path()).isSymLink()) << "the link stays";
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "\"US\",1,\"Bob\"\r\n");
}

// A file is written back in the encoding it came in, byte for byte when
// unchanged; a character the encoding cannot hold turns it into UTF-8.
struct EncodingRow {
    const char* name;
    std::string file;
    std::string userName; // typed before saving; empty keeps the name read
    std::string written;
};

class SettingsEncodings : public ::testing::TestWithParam<EncodingRow> { };

TEST_P(SettingsEncodings, AreKeptWhenWrittenBack)
{
    QTemporaryDir dir;
    SettingsStore store(dir.path());
    {
        QFile file(store.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The length is given because the UTF-16 rows contain zero bytes, at which a write of a C
        // string would stop.
        file.write(GetParam().file.data(), static_cast<qint64>(GetParam().file.size()));
    }
    AppState state;
    // The load has to come before the save: it supplies the symbol, the font and, unless the row
    // types one, the name that are written back.
    store.load(state);
    if (!GetParam().userName.empty())
        state.userName = GetParam().userName;
    ASSERT_TRUE(store.save(state));
    QFile file(store.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), GetParam().written);
}

// In the code page the euro sign is the byte 80 and é is E9. The name Ã© would be C3 A9 there,
// which reads back as é in UTF-8, so that row expects UTF-8 instead. UTF-16 is kept with or
// without its mark. The last row's character, U+1F4B0, becomes the pair D83D DCB0, and its file
// gains the line end it lacked: 18 bytes plus 4 plus 4 make 26.
INSTANTIATE_TEST_SUITE_P(Files, SettingsEncodings,
    ::testing::Values(
        EncodingRow { "CodePageUnchanged", "\"\xA3\",0,\"Jos\xE9\"\r\n", "", "\"\xA3\",0,\"Jos\xE9\"\r\n" },
        EncodingRow { "CodePageWithANewNameItHolds", "\"\xA3\",0,\"\"\r\n", "Ren\xC3\xA9\x20\xE2\x82\xAC",
            "\"\xA3\",0,\"Ren\xE9 \x80\"\r\n" },
        EncodingRow { "CodePageWithACharacterItLacks", "\"\xA3\",0,\"\"\r\n", "\xE6\x97\xA5",
            "\"\xC2\xA3\",0,\"\xE6\x97\xA5\"\r\n" },
        EncodingRow { "CodePageWhoseBytesWouldReadAsUtf8", "\"$\",0,\"Jos\xE9\"\r\n", "\xC3\x83\xC2\xA9",
            "\"$\",0,\"\xC3\x83\xC2\xA9\"\r\n" },
        EncodingRow { "Utf8Unchanged", "\"\xC2\xA3\",0,\"Jos\xC3\xA9\"\r\n", "", "\"\xC2\xA3\",0,\"Jos\xC3\xA9\"\r\n" },
        EncodingRow { "Utf8WithItsMark", "\xEF\xBB\xBF\"$\",1,\"\"\r\n", "", "\xEF\xBB\xBF\"$\",1,\"\"\r\n" },
        EncodingRow { "Utf16Unchanged",
            std::string("\xFF\xFE\"\0\xA3\0\"\0,\0"
                        "1\0,\0\"\0\"\0\r\0\n\0",
                22),
            "",
            std::string("\xFF\xFE\"\0\xA3\0\"\0,\0"
                        "1\0,\0\"\0\"\0\r\0\n\0",
                22) },
        EncodingRow { "Utf16WithoutItsMark",
            std::string("\"\0\xA3\0\"\0,\0"
                        "1\0,\0\"\0A\0n\0n\0\"\0\r\0\n\0",
                26),
            "",
            std::string("\"\0\xA3\0\"\0,\0"
                        "1\0,\0\"\0A\0n\0n\0\"\0\r\0\n\0",
                26) },
        EncodingRow { "Utf16BigEndianWithoutItsMarkAndANewName",
            std::string("\0\"\0$\0\"\0,\0"
                        "0\0,\0\"\0\"\0\r\0\n",
                20),
            "Jos\xC3\xA9",
            std::string("\0\"\0$\0\"\0,\0"
                        "0\0,\0\"\0J\0o\0s\0\xE9\0\"\0\r\0\n",
                28) },
        EncodingRow { "Utf16BigEndianWithAWideCharacter",
            std::string("\xFE\xFF\0\"\0$\0\"\0,\0"
                        "0\0,\0\"\0\"",
                18),
            "\xF0\x9F\x92\xB0",
            std::string("\xFE\xFF\0\"\0$\0\"\0,\0"
                        "0\0,\0\"\xD8\x3D\xDC\xB0\0\"\0\r\0\n",
                26) }),
    [](const auto& info) { return std::string(info.param.name); });

// An installed copy whose settings folder cannot be made (the configuration
// folder, or the program's folder in it, is a file): the save fails with
// the system's reason, and nothing is made in place of the file.
struct UnmakeableFolderRow {
    const char* name;
    bool configurationIsAFile; // else the program's folder in it is
};

class SettingsFolderIsAFile : public ::testing::TestWithParam<UnmakeableFolderRow> { };

TEST_P(SettingsFolderIsAFile, SaysWhyAndLeavesTheFile)
{
    QTemporaryDir home;
    const QString config = QDir(home.path()).filePath("config");
    // For the program's folder to be the obstacle, the configuration folder above it must really
    // exist; in the other row its name is left free for the file.
    if (!GetParam().configurationIsAFile) {
        ASSERT_TRUE(QDir().mkpath(config));
    }
    const QString blocker = GetParam().configurationIsAFile ? config : QDir(config).filePath("tallyvane");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    // The variable is changed only around the building of the store. The path check below
    // therefore holds only if the store settles its path in the constructor.
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    QTemporaryDir prefix;
    SettingsStore store(test::MakeInstalledLayout(prefix.path()));
    qputenv("XDG_CONFIG_HOME", previous);
    // Makes sure the obstacle is in the way: the settings path must run through the blocking file
    // as if that were a folder.
    EXPECT_TRUE(store.path().startsWith(blocker + "/")) << store.path().toStdString();
    AppState state;
    store.load(state);
    EXPECT_EQ(state.currencySymbol, "$");
    FileError error;
    EXPECT_FALSE(store.save(state, &error));
    // ENOTDIR is the system's error for a path in which something used as a folder is not one.
    EXPECT_EQ(error.reason, SystemReason(ENOTDIR));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "mine");
}

INSTANTIATE_TEST_SUITE_P(Folders, SettingsFolderIsAFile,
    ::testing::Values(
        UnmakeableFolderRow { "TheProgramsFolder", false }, UnmakeableFolderRow { "TheConfigurationFolder", true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsStore, MissingFileGivesDefaults)
{
    QTemporaryDir dir;
    AppState state;
    // Emptied so that the "$" below must come from the load.
    state.currencySymbol = "";
    SettingsStore(dir.path()).load(state);
    EXPECT_EQ(state.currencySymbol, "$");
    EXPECT_EQ(state.printerFontChoice, 0);
    EXPECT_EQ(state.userName, "");
}

} // namespace
} // namespace tv

namespace tv {
namespace {

TEST(SettingsStore, AnInstalledCopyKeepsItsSettingsInTheUsersFolder)
{
    // Test mode points QStandardPaths at locations set apart from the user's real settings. It
    // holds for the whole process, so it is turned off again at the end.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir prefix;
    const QString program = test::MakeInstalledLayout(prefix.path());
    EXPECT_FALSE(IsPortableCopy(program));
    const SettingsStore store(program);
    EXPECT_EQ(QFileInfo(store.path()).absolutePath(),
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath("tallyvane"));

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
