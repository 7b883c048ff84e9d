#include "platform/TemporaryName.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

namespace quarvel {

namespace {

constexpr std::string_view kPrefix = ".quarvel-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A seed from the kernel's entropy pool (std::random_device would first
// probe the processor for a hardware generator, which costs more than the
// call itself); the clock and the thread's id when the pool refuses.
std::uint64_t entropySeed()
{
    std::uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) == sizeof seed)
        return seed;
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15u ^
           static_cast<std::uint64_t>(::gettid()) << 32 ^ static_cast<std::uint64_t>(now.tv_sec);
}

bool isAlphabetChar(char c)
{
    return kAlphabet.find(c) != std::string_view::npos;
}

} // namespace

std::string makeTemporaryName()
{
    // One generator per thread, seeded from the system's entropy, so that
    // concurrent writers (threads or processes) rarely collide; the caller's
    // O_EXCL create retries when they do.
    thread_local std::mt19937_64 generator{entropySeed()};
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string name(kPrefix);
    for (std::size_t i = 0; i < kRandomLength; ++i)
        name.push_back(kAlphabet[pick(generator)]);
    name.append(kSuffix);
    return name;
}

bool isTemporaryName(std::string_view name)
{
    if (name.size() != kPrefix.size() + kRandomLength + kSuffix.size() ||
        !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return false;
    for (char c : name.substr(kPrefix.size(), kRandomLength)) {
        if (!isAlphabetChar(c))
            return false;
    }
    return true;
}

} // namespace quarvel
