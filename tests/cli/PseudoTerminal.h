/*
 * Opens a pseudo-terminal pair: a child writes to the slave side, and the test reads the output
 * back from the master. The constructor opens the master, grants and unlocks it, then opens the
 * slave, and ok() reports whether that last step worked. The caller passes slave() to the child,
 * then calls closeSlave(), and then readAll() drains the master.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <unistd.h>

namespace quarvel::test {

// A terminal for a child's standard output or error; everything written to
// it is read back from the other side.
class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        // With O_NOCTTY the terminal never becomes this process's controlling terminal.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_slave = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~PseudoTerminal()
    {
        closeSlave();
        if (m_master >= 0)
            ::close(m_master);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool ok() const { return m_slave >= 0; }
    int slave() const { return m_slave; }
    void closeSlave()
    {
        if (m_slave >= 0)
            ::close(m_slave);
        // Resetting to -1 lets the destructor call this again without closing twice.
        m_slave = -1;
    }
    std::string readAll()
    {
        std::string text;
        pollfd fd{m_master, POLLIN, 0};
        // Reading stops after 200 ms with nothing ready, or when a read returns nothing or fails.
        while (::poll(&fd, 1, 200) > 0) {
            char buffer[4096];
            const ssize_t got = ::read(m_master, buffer, sizeof buffer);
            if (got <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

private:
    int m_master = -1;
    int m_slave = -1;
};

} // namespace quarvel::test
