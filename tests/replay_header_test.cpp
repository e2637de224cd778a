// The replay header: what it reads, what it refuses (naming the line and the field), and the
// content fingerprint it carries.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/content_hash.h"
#include "platform/input/keycodes.h"
#include "platform/input/replay_header.h"
#include "test_support.h"

namespace {

// The header ends at the first event. The seed is the largest 32-bit value, so a reader going
// through a signed int would fail, and the later "#! seed 7" must neither replace it nor count as
// a field given twice.
TEST(ReplayHeader, WhatItWritesItReadsBackAndTheEventsAfterItAreNotPartOfIt) {
    engine::ReplayHeader written;
    written.version = "0.1.0";
    written.contentHash = "0123456789abcdef";
    written.seed = 4294967295u;
    std::string text = engine::ReplayHeaderText(written) + "# a comment\n90 tap Space\n#! seed 7\n";
    engine::ReplayHeader read;
    std::string error;
    ASSERT_TRUE(engine::ReadReplayHeader(text, "run.txt", read, error)) << error;
    EXPECT_TRUE(read.present);
    EXPECT_EQ(read.version, "0.1.0");
    EXPECT_EQ(read.contentHash, "0123456789abcdef");
    EXPECT_TRUE(read.hasSeed);
    EXPECT_EQ(read.seed, 4294967295u) << "a \"#!\" line after the first event is only a comment";
    EXPECT_EQ(read.format, engine::ReplayHeader::CURRENT_FORMAT);
}

// Every binding goes back as it was written, a key the numbering has no name for included.
TEST(ReplayHeader, BindingsAreWrittenByKeyNameAndReadBackWithTheirLines) {
    engine::ReplayHeader written;
    written.version = "0.1.0";
    written.contentHash = "0123456789abcdef";
    // These cover a letter key (106 is written as J), a mouse button, and 65, which has no name
    // and so is written as its number.
    written.bindings = {{"SwordLeft", 106}, {"SwordRight", engine::KeyCode::Mouse1}, {"MoveLeft", 65}};
    std::string text = engine::ReplayHeaderText(written);
    // Looked for as one block, so the bindings must also keep the order they were given in,
    // without being sorted by action.
    EXPECT_NE(text.find("#! binding SwordLeft J\n#! binding SwordRight Mouse1\n#! binding MoveLeft 65\n"), std::string::npos)
        << text;
    engine::ReplayHeader read;
    std::string error;
    ASSERT_TRUE(engine::ReadReplayHeader(text + "90 tap Space\n#! binding Drink Q\n", "run.txt", read, error)) << error;
    ASSERT_EQ(read.bindings.size(), 3u) << "a \"#!\" line after the first event is only a comment";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.bindings[i].action, written.bindings[i].action);
        EXPECT_EQ(read.bindings[i].keyCode, written.bindings[i].keyCode);
        EXPECT_EQ(read.bindings[i].line, static_cast<int>(5 + i));
    }
}

TEST(ReplayHeader, AFormatOneFileStillReadsAndHasNoBindings) {
    engine::ReplayHeader read;
    std::string error;
    ASSERT_TRUE(engine::ReadReplayHeader("#! leverblade-replay 1\n#! version 0.1.0\n#! content 0123456789abcdef\n#! seed 1\n70 tap Space\n",
                                         "run.txt", read, error))
        << error;
    EXPECT_TRUE(read.present);
    EXPECT_EQ(read.format, 1);
    EXPECT_TRUE(read.bindings.empty());
}

// Having no header is not an error: reading succeeds and `present` stays false, for an empty text
// too. Callers must look at `present` and not only at the return value.
TEST(ReplayHeader, AFileWithoutOneHasNone) {
    engine::ReplayHeader read;
    std::string error;
    ASSERT_TRUE(engine::ReadReplayHeader("# recorded by hand\n90 tap Space\n", "run.txt", read, error));
    EXPECT_FALSE(read.present);
    ASSERT_TRUE(engine::ReadReplayHeader("", "run.txt", read, error));
    EXPECT_FALSE(read.present);
}

// A header text that must be refused, with the piece of the error that matters for it. Some cases
// give the file and line as well, others only the field or the reason.
struct BadHeader {
    const char* name;
    const char* text;
    const char* expected;  // part of the error
};
void PrintTo(const BadHeader& c, std::ostream* os) { *os << c.name; }

class ReplayHeaderRefuses : public testing::TestWithParam<BadHeader> {};

TEST_P(ReplayHeaderRefuses, NamingTheLineAndTheField) {
    engine::ReplayHeader read;
    std::string error;
    EXPECT_FALSE(engine::ReadReplayHeader(GetParam().text, "run.txt", read, error));
    // A substring is enough, so wording outside the expected piece can change without breaking the
    // case.
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each text breaks one rule. 4294967296 is one more than a 32-bit seed can hold, and key number
// 510 is refused though an unnamed number such as 65 is accepted. A repeated field or action is
// reported at its second line. Bindings need a format 2 line before them, so a header that opens
// with a binding is refused just like one of format 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayHeaderRefuses,
    testing::Values(BadHeader{"SeedNotANumber", "#! leverblade-replay 1\n#! seed many\n", "run.txt:2: replay header, field \"seed\""},
                    BadHeader{"SeedNegative", "#! seed -1\n", "field \"seed\""},
                    BadHeader{"SeedBeyond32Bits", "#! seed 4294967296\n", "field \"seed\""},
                    BadHeader{"ContentNotHex", "#! content XYZ\n", "field \"content\""},
                    BadHeader{"NewerFormat", "#! leverblade-replay 3\n", "newer than this game reads"},
                    BadHeader{"FormatNotANumber", "#! leverblade-replay two\n", "field \"leverblade-replay\": expected the format's number"},
                    BadHeader{"BindingUnknownKey", "#! leverblade-replay 2\n#! seed 1\n#! binding SwordLeft Spaec\n",
                              "run.txt:3: replay header, field \"binding\": unknown key name \"Spaec\" for \"SwordLeft\""},
                    BadHeader{"BindingKeyNumberOutOfRange", "#! leverblade-replay 2\n#! binding SwordLeft 510\n",
                              "run.txt:2: replay header, field \"binding\": unknown key name \"510\""},
                    BadHeader{"BindingWithoutKey", "#! leverblade-replay 2\n#! binding SwordLeft\n",
                              "run.txt:2: replay header, field \"binding\": expected an action and its key"},
                    BadHeader{"BindingWithoutAnything", "#! leverblade-replay 2\n#! binding\n", "run.txt:2: replay header, field \"binding\""},
                    BadHeader{"BindingTextAfterTheKey", "#! leverblade-replay 2\n#! binding SwordLeft J K\n",
                              "run.txt:2: replay header, field \"binding\": unexpected text after the key"},
                    BadHeader{"BindingTwice", "#! leverblade-replay 2\n#! binding SwordLeft J\n#! binding SwordLeft K\n",
                              "run.txt:3: replay header, field \"binding\": \"SwordLeft\" bound twice"},
                    BadHeader{"BindingInFormatOne", "#! leverblade-replay 1\n#! seed 1\n#! binding SwordLeft J\n",
                              "run.txt:3: replay header, field \"binding\": bindings come with format 2"},
                    BadHeader{"BindingWithoutFormat", "#! binding SwordLeft J\n#! seed 1\n",
                              "run.txt:1: replay header, field \"binding\": bindings come with format 2"},
                    BadHeader{"UnknownField", "#! colour blue\n", "not a field of the header"},
                    BadHeader{"FieldTwice", "#! version 1\n#! version 2\n", "run.txt:2: replay header, field \"version\": given twice"},
                    BadHeader{"NoValue", "#! version\n", "has no value"},
                    BadHeader{"TextAfterTheValue", "#! seed 1 2\n", "unexpected text"}),
    [](const testing::TestParamInfo<BadHeader>& p) { return std::string(p.param.name); });

// Renewing a committed run's header must not touch one event, or the run would play otherwise.
TEST(ReplayHeader, ARenewedHeaderReplacesTheOldOneAndKeepsEveryOtherByte) {
    // It carries no bindings, so the old header's binding in the BindingsHeader case must be gone
    // afterwards: renewing replaces the header as a whole and merges nothing.
    engine::ReplayHeader renewed;
    renewed.version = "0.2.0";
    renewed.contentHash = "00000000000000ff";
    renewed.seed = 7;
    // Made of what a line by line rewrite would easily alter: a CRLF ending, a line of blanks, a
    // trailing comment, a "#!" line after the first event, and no newline at the end.
    const std::string events = "# found by the bot\r\n70 tap Space\n  \n72 down D   # walk\n#! seed 9\n90 up D";
    struct Case {
        const char* name;
        std::string before;
    };
    // The old text may have no header, one of either format, a byte order mark in front, or a
    // header line below a comment.
    for (const Case& c : {Case{"NoHeader", events},
                          Case{"OldHeader", "#! leverblade-replay 1\n#! version 0.1.0\n#! content 0123456789abcdef\n#! seed 12345\n" + events},
                          Case{"BindingsHeader", "#! leverblade-replay 2\n#! binding SwordLeft J\n#! seed 3\n" + events},
                          Case{"ByteOrderMark", "\xEF\xBB\xBF" + events},
                          Case{"HeaderAmongComments", "# note\n#! seed 3\n" + events}}) {
        SCOPED_TRACE(c.name);
        std::string after = engine::WithReplayHeader(c.before, renewed);
        // A plain comment above the old header line is kept and ends up below the new header.
        // Nothing is expected of the byte order mark, which is dropped so that the new header
        // starts the file.
        std::string comments = std::string(c.name) == "HeaderAmongComments" ? "# note\n" : "";
        EXPECT_EQ(after, engine::ReplayHeaderText(renewed) + comments + events);
        engine::ReplayHeader read;
        std::string error;
        // Reading the result back shows that one header is left and that it is valid. The seed
        // must be 7, as the "#! seed 9" among the events is not part of it.
        ASSERT_TRUE(engine::ReadReplayHeader(after, "run.txt", read, error)) << error;
        EXPECT_EQ(read.contentHash, "00000000000000ff");
        EXPECT_EQ(read.seed, 7u);
    }
}

// `first` stays the reference throughout, while `again` is computed anew after each change and
// compared with it.
TEST(ContentHash, FollowsEveryByteAndNameOfTheListedPartsOnly) {
    TempDir dir;
    dir.Write("scenes/a.json", "{}");
    dir.Write("data/b.json", "[1]");
    dir.Write("sounds/c.wav", "RIFF");
    std::string first, again, error;
    // The "missing" folder does not exist and is left out of the next call, yet both hashes must
    // agree: an absent part is no error and adds nothing.
    ASSERT_TRUE(engine::ContentHash(dir.str(), {"scenes", "data", "missing"}, first, error)) << error;
    // The 16 characters are the length of the content values in the replay headers above.
    EXPECT_EQ(first.size(), 16u);
    ASSERT_TRUE(engine::ContentHash(dir.str(), {"data", "scenes"}, again, error));
    EXPECT_EQ(first, again) << "the order of the parts does not matter";

    // The file keeps its length and changes one byte, but its folder is not among the parts given.
    dir.Write("sounds/c.wav", "RIFX");
    ASSERT_TRUE(engine::ContentHash(dir.str(), {"scenes", "data"}, again, error));
    EXPECT_EQ(first, again) << "files outside the parts do not count";

    // Also of unchanged length, so a hash built from names and sizes alone would miss it.
    dir.Write("data/b.json", "[2]");
    ASSERT_TRUE(engine::ContentHash(dir.str(), {"scenes", "data"}, again, error));
    EXPECT_NE(first, again) << "one byte changed";

    // The same bytes under another name are other content.
    TempDir other;
    // The contents are those `first` was made from, and only b.json has become bb.json, so the
    // difference has to come from the name.
    other.Write("scenes/a.json", "{}");
    other.Write("data/bb.json", "[1]");
    ASSERT_TRUE(engine::ContentHash(other.str(), {"scenes", "data"}, again, error));
    EXPECT_NE(first, again);
}

}  // namespace
