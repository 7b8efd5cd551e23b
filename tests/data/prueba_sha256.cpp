// SHA-256 against the standard's own examples and the block edges where the padding spills into
// a second block; base64 against RFC 4648's.
#include <gtest/gtest.h>

#include <string>

#include "nucleo/base64.h"
#include "nucleo/sha256.h"

namespace {
// The lengths take different paths: the empty text is padding alone, "abc" fits one block, the
// 56-byte text needs two, and a million bytes fill 15625 blocks exactly and need one more for
// padding.
TEST(Sha256, DaLosValoresDelEstandar) {
    EXPECT_EQ(sha256Hex(std::string_view("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex(std::string_view("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(
        sha256Hex(std::string_view("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
        "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Padding takes at least nine bytes, a marker and an eight-byte length: 55 + 9 = 64 fits, 56 + 9 =
// 65 doesn't.
TEST(Sha256, EnLosBordesDeUnBloque) {
    // 55 bytes fit the padding in one block, 56 need a second; 64 fill one exactly.
    EXPECT_EQ(sha256Hex(std::string(55, 'a')),
              "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(sha256Hex(std::string(56, 'a')),
              "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    EXPECT_EQ(sha256Hex(std::string(64, 'a')),
              "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
}

TEST(Sha256, UnHashEsDe64CifrasMinusculas) {
    const std::string h = sha256Hex(std::string_view("abc"));
    EXPECT_TRUE(esHashHex(h));
    EXPECT_FALSE(esHashHex(h.substr(1)));
    EXPECT_FALSE(esHashHex(h + "0"));
    std::string mayusculas = h;
    // The hash of "abc" starts with 'b', so this changes the case but not the value.
    mayusculas[0] = 'B';
    EXPECT_FALSE(esHashHex(mayusculas));
}

// Three bytes make four characters; one left over ends in "==", two in "=".
TEST(Base64, DaLosValoresDelRfc) {
    const auto b = [](std::string_view t) {
        return aBase64(std::span(reinterpret_cast<const std::uint8_t*>(t.data()), t.size()));
    };
    EXPECT_EQ(b(""), "");
    EXPECT_EQ(b("f"), "Zg==");
    EXPECT_EQ(b("fo"), "Zm8=");
    EXPECT_EQ(b("foo"), "Zm9v");
    EXPECT_EQ(b("foob"), "Zm9vYg==");
    EXPECT_EQ(b("fooba"), "Zm9vYmE=");
    EXPECT_EQ(b("foobar"), "Zm9vYmFy");
    // The length is given because the zero byte would otherwise end the text. The bits split into
    // 63, 63, 56 and 0: "//4A".
    EXPECT_EQ(b(std::string_view("\xff\xfe\x00", 3)), "//4A") << "the top bits and a zero byte";
}
} // namespace
