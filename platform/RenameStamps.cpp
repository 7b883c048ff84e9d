#include "platform/RenameStamps.h"

#include <linux/magic.h>
#include <sys/vfs.h>

namespace quarvel {

bool renameMayStampTime(std::uint64_t device, const std::string& path)
{
    thread_local std::uint64_t lastDevice = 0;
    thread_local bool lastAnswer = false;
    thread_local bool asked = false;
    if (!asked || device != lastDevice) {
        struct statfs fs
        {
        };
        // A file system that cannot be asked is looked at after each rename.
        lastAnswer = ::statfs(path.c_str(), &fs) != 0 || fs.f_type == FUSE_SUPER_MAGIC;
        lastDevice = device;
        asked = true;
    }
    return lastAnswer;
}

} // namespace quarvel
