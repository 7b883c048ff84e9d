/*
 * Checks how confirmMessage joins a question's action, optional subject and optional target with
 * CRLF breaks and " to ". A text filter such as terminalText is applied to each part separately.
 */
#include "report/ConfirmMessage.h"

#include "report/TerminalText.h"

#include <gtest/gtest.h>

namespace quarvel {
namespace {

TEST(ConfirmMessage, LaysOutActionSubjectAndTarget)
{
    const std::string subject = "/a/Old.TXT";
    const std::string target = "/a/old.txt";
    EXPECT_EQ(confirmMessage({"Create Directory", std::nullopt, std::nullopt}), "Create Directory");
    EXPECT_EQ(confirmMessage({"Create file", subject, std::nullopt}), "Create file\r\n/a/Old.TXT");
    EXPECT_EQ(confirmMessage({"Morph file", subject, target}),
              "Morph file\r\n/a/Old.TXT to \r\n/a/old.txt");
}

TEST(ConfirmMessage, ShowsEachPartOnItsOwnWithTheBreaksLeftAlone)
{
    // The CRLF inside the subject and the escape in the target come out escaped, while the breaks
    // that join the parts stay real CRLF.
    EXPECT_EQ(confirmMessage({"Morph file", "/a/x\r\ny", "/a/\x1b[2J"}, terminalText),
              "Morph file\r\n/a/x\\r\\ny to \r\n/a/\\x1b[2J");
}

} // namespace
} // namespace quarvel
