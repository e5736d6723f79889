/*
 * Checks the cipher, digest and checksum helpers against vectors made outside this code, and the
 * file helpers that use them. The first tests call the static functions directly with literal
 * keys. The later ones run on a fixture with its own data folder and go through the same cipher
 * with the pass phrase installed there. Failures are expected to come back as empty text, false or
 * an empty optional, together with a log entry, rather than as an exception.
 */
#include "data/encryption.hpp"

#include <gtest/gtest.h>

#include "data/file_utilities.hpp"
#include "platform/core/log.hpp"
#include "tests/data/data_fixture.hpp"

namespace Corvella::Utils {
namespace {

// Vectors from: printf TEXT | openssl enc -aes-128-cbc -K 516d37744c7000000000000000000000 -iv <same> | base64
constexpr const char* kHello = "Lnv6DBwDnG0s953cdkHBJoa/cjkdiOqym8x9VwBK/2o=";
constexpr const char* kUnicode = "0HoYebEIU75hsJmNw2Dp4DqnPUAeGqsRiP+1xAAKKn0=";  // "Größe café ع"

// The 22 text bytes are padded to 32, two cipher blocks, which is why the Base64 text has 44
// characters.
TEST(Encryption, MatchesTheIndependentVectors) {
    EXPECT_EQ(Encryption::Encrypt(std::string_view("Zentrova: hello, world"), "Qm7tLp"), kHello);
    EXPECT_EQ(Encryption::Decrypt(kHello, "Qm7tLp"), "Zentrova: hello, world");
    // The literal is split after \x9F because a hex escape takes as many hex digits as follow;
    // joined up, the "e" would become part of the escape.
    EXPECT_EQ(Encryption::Decrypt(kUnicode, "Qm7tLp"), "Gr\xC3\xB6\xC3\x9F" "e caf\xC3\xA9 \xD8\xB9");
    // Key "0123456789abcdef" given as a longer pass phrase: only its first 16 bytes count.
    EXPECT_EQ(Encryption::Decrypt("0Ue4onKgSrfYmyzEDShmvQ==", "0123456789abcdefIGNORED"), "cut");
    EXPECT_EQ(Encryption::GetMD5Hash("Zentrova: hello, world"), "67C2BB6DDA49579955A1D70DE8296987");
}

TEST(Encryption, ChecksummedPayload) {
    // The cipher text covers digest, comma and text: 32 + 1 + 22 = 55 bytes, padded to 64, or 88
    // Base64 characters.
    const std::string enc = Encryption::EncryptWithChecksum("Zentrova: hello, world", "Qm7tLp");
    EXPECT_EQ(enc, "M+ZeQvBqXcxOs9XB6z8/wwnCUrCIogG8rfzvZFmgHK5y8QEdiKcWdAwOgPZnC0QbFtO9aIx38c+znfLMyjpfaQ==");
    std::string text;
    EXPECT_TRUE(Encryption::DecryptWithChecksum(enc, "Qm7tLp", &text));
    EXPECT_EQ(text, "Zentrova: hello, world");
    // The same digest over an altered text part.
    const std::string altered =
        Encryption::Encrypt(std::string_view("67C2BB6DDA49579955A1D70DE8296987,Zentrova: hello, World"), "Qm7tLp");
    // Decryption works here, but the digest belongs to the lower-case "world", so the comparison
    // refuses the text.
    EXPECT_FALSE(Encryption::DecryptWithChecksum(altered, "Qm7tLp"));
    // This decrypts as well, yet without a comma there is no digest to split off.
    EXPECT_FALSE(Encryption::DecryptWithChecksum(Encryption::Encrypt(std::string_view("no comma"), "k"), "k"));
    EXPECT_FALSE(Encryption::DecryptWithChecksum("not base64!", "k"));
}

TEST(Encryption, FailuresAreCaughtReportedAndAnswerEmptyText) {
    // The callback hears one result per stage: false at once when Base64 fails, true and then
    // false when decoding works but decryption does not. The wrong-key row depends on this exact
    // pair, since another key leaves arbitrary bytes that the padding check usually, but not
    // always, rejects.
    const struct {
        const char* input;
        const char* key;
        std::vector<bool> calls;
    } cases[] = {
        {"not base64!", "Qm7tLp", {false}},
        {"AAAA", "Qm7tLp", {true, false}},  // decodes, but 3 bytes are no cipher text
        {kHello, "wrong key", {true, false}},
    };
    for (const auto& c : cases) {
        std::vector<bool> calls;
        // A new capture for each case keeps the count of one from including earlier cases.
        zen::LogCapture log;
        EXPECT_EQ(Encryption::Decrypt(c.input, c.key, [&](bool ok) { calls.push_back(ok); }), "") << c.input;
        EXPECT_EQ(calls, c.calls) << c.input;
        ASSERT_EQ(log.Texts(zen::LogLevel::Warning).size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(log.Lines()[0].text.rfind("Decode Exception: ", 0), 0u);
    }
    zen::LogCapture log;
    EXPECT_EQ(Encryption::DecryptNetworkMessage("%%%", "k"), "");
    // The network variant reports at Error level, where Decrypt uses Warning.
    EXPECT_EQ(log.Texts(zen::LogLevel::Error).size(), 1u);
}

class FileUtilitiesTest : public zen::testing::DataFixture {};

TEST_F(FileUtilitiesTest, EncodeDecodeRoundTripWithTheInstalledPassPhrase) {
    const std::string text = "Progress: 5\xE2\x98\x85, caf\xC3\xA9, \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A";
    const std::string enc = FileUtilities::EncodeData(text);
    EXPECT_NE(enc, text);
    EXPECT_EQ(Encryption::Decrypt(enc, "Qm7tLp"), text);  // the shipped pass phrase
    EXPECT_EQ(FileUtilities::DecodeData(enc), text);
    // Text that cannot be decoded comes back unchanged, so data stored unencrypted stays readable.
    EXPECT_EQ(FileUtilities::DecodeData("plain text, not Base64"), "plain text, not Base64");
    // This switch is static and outlives the test, so it has to be set back below or later tests
    // would run without encryption.
    FileUtilities::IS_ENCYPT_GAME = false;
    EXPECT_EQ(FileUtilities::EncodeData(text), text);
    FileUtilities::IS_ENCYPT_GAME = true;
}

TEST_F(FileUtilitiesTest, FilesLiveUnderTheDataFolderOnly) {
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    auto saved = FileUtilities::SaveFile(bytes, "saves/slot.bin");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, (data_ / "saves/slot.bin").string());
    EXPECT_EQ(FileUtilities::LoadFile("saves/slot.bin"), bytes);
    // With true as the second argument the path is taken as complete, not as relative to the data
    // folder.
    EXPECT_EQ(FileUtilities::LoadFile(*saved, true), bytes);
    EXPECT_EQ(FileUtilities::GetFiles("saves")->size(), 1u);
    EXPECT_TRUE(FileUtilities::IsFileExist("saves/slot.bin"));
    EXPECT_FALSE(FileUtilities::IsFileExist("new/dir/x.bin"));
    EXPECT_TRUE(std::filesystem::is_directory(data_ / "new/dir"));  // the parent is made on the way
    EXPECT_TRUE(FileUtilities::DeleteFile("saves/slot.bin"));
    EXPECT_FALSE(FileUtilities::DeleteFile("saves/slot.bin"));
    for (const char* empty : {""}) {
        EXPECT_FALSE(FileUtilities::LoadFile(empty));
        EXPECT_FALSE(FileUtilities::GetFiles(empty));
        EXPECT_FALSE(FileUtilities::IsFileExist(empty));
        EXPECT_FALSE(FileUtilities::SaveFile(bytes, empty));
    }
    // The second path enters "a", returns to the data folder and then climbs to its parent, so
    // looking at the first component alone would not catch it.
    for (const char* outside : {"../escape.bin", "a/../../escape.bin", "/etc/passwd"}) {
        zen::LogCapture log;
        EXPECT_FALSE(FileUtilities::SaveFile(bytes, outside)) << outside;
        EXPECT_FALSE(FileUtilities::LoadFile(outside)) << outside;
        EXPECT_FALSE(FileUtilities::DeleteFile(outside)) << outside;
        EXPECT_EQ(FileUtilities::GetWritablePath(outside), "") << outside;
        // One error for each of the four calls above.
        EXPECT_EQ(log.Texts(zen::LogLevel::Error).size(), 4u) << outside;
    }
    // Both relative paths above lead to this one file, so the check covers either being written.
    EXPECT_FALSE(std::filesystem::exists(data_.path().parent_path() / "escape.bin"));
}

}  // namespace
}  // namespace Corvella::Utils
