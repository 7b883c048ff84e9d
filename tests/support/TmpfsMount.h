#pragma once

#include <string>
#include <sys/mount.h>

namespace quarvel::test {

// A tmpfs of `size` ("size=1m") mounted over a folder for the life of the
// object, and taken away with it however the test ends (a failed assertion
// included), so that no mount outlives its test. Mounting needs root.
class TmpfsMount
{
public:
    TmpfsMount(const std::string& folder, const char* size) : m_folder(folder)
    {
        m_mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size) == 0;
    }
    ~TmpfsMount()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return m_mounted; }

private:
    std::string m_folder;
    bool m_mounted = false;
};

} // namespace quarvel::test
