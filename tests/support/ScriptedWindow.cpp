/*
 * Answers confirmations from a queue of scripted answers and records each question's text as
 * confirmMessage lays it out. Once the queue runs dry, every question is answered Yes.
 */
#include "tests/support/ScriptedWindow.h"

#include "report/ConfirmMessage.h"

namespace quarvel::test {

ConfirmResult ScriptedWindow::confirm(const ConfirmationQuestion& question)
{
    questions.push_back(confirmMessage(question));
    if (answers.empty())
        return ConfirmResult::Yes;
    const ConfirmResult answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace quarvel::test
