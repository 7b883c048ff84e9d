#pragma once

#include "cli/AnswerReader.h"
#include "cli/LineOutput.h"
#include "cli/ProgressLine.h"
#include "engine/Confirmation.h"
#include "engine/run/RunContext.h"

#include <functional>
#include <unistd.h>

namespace quarvel::cli {

// Asks a run's questions on a terminal: the question on standard error,
// answered from standard input on the run's own thread. After a stop
// request nothing more is asked. When the prompt goes to a terminal the
// question's paths are shown as terminalText shows them.
class CliConfirmer : public Confirmer
{
public:
    CliConfirmer(LineOutput& output, ProgressLine& progress, AnswerReader& answers, int promptFd,
                 StopRequest stop)
        : m_output(output), m_progress(progress), m_answers(answers), m_promptFd(promptFd),
          m_promptOnTerminal(::isatty(promptFd) == 1), m_stop(std::move(stop))
    {
    }

    ConfirmResult confirm(const ConfirmationQuestion& question) override;
    // Called before each question is written (a diff of the change shown).
    void setBeforeQuestion(std::function<void(const ConfirmationQuestion&)> before)
    {
        m_beforeQuestion = std::move(before);
    }

private:
    std::string questionText(const ConfirmationQuestion& question) const;
    void writePrompt(const std::string& text);

    LineOutput& m_output;
    ProgressLine& m_progress;
    AnswerReader& m_answers;
    const int m_promptFd;
    const bool m_promptOnTerminal;
    StopRequest m_stop;
    std::function<void(const ConfirmationQuestion&)> m_beforeQuestion;
};

} // namespace quarvel::cli
