/*
 * Builds a confirmation question's text from its action, optional subject and optional target; the
 * one-argument form passes every part through unchanged.
 */
#include "report/ConfirmMessage.h"

namespace quarvel {

namespace {

std::string asItIs(std::string_view part)
{
    return std::string(part);
}

} // namespace

std::string confirmMessage(const ConfirmationQuestion& question)
{
    return confirmMessage(question, asItIs);
}

std::string confirmMessage(const ConfirmationQuestion& question,
                           std::string (*shown)(std::string_view part))
{
    std::string message = shown(question.action);
    // Without a subject, a present target still follows the action directly.
    if (question.subject)
        message.append("\r\n").append(shown(*question.subject));
    if (question.target)
        message.append(" to \r\n").append(shown(*question.target));
    return message;
}

} // namespace quarvel
