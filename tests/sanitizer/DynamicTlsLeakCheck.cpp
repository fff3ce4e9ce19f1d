// The sanitizer build's leak check at exit must survive a dynamic TLS block that starts 16 bytes
// past a page boundary (see cmake/SanitizerDefaults.cpp). This program makes glibc put its
// module's block exactly there, then ends normally: with the build's defaults the leak check
// runs and finds nothing, status 0; without them its tracer dies on SIGSEGV, status 1.

#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uintptr_t kPage = 4096;
constexpr std::uintptr_t kUnluckyOffset = 16;

std::uintptr_t address(const void *pointer)
{
    return reinterpret_cast<std::uintptr_t>(pointer);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    void *module = ::dlopen(argv[1], RTLD_NOW);
    if (!module) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return 2;
    }
    using UseThreadLocal = const void *(*)();
    const auto useThreadLocal = reinterpret_cast<UseThreadLocal>(::dlsym(module, "useThreadLocal"));
    if (!useThreadLocal) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return 2;
    }

    // The module's variable is an int, so glibc asks malloc for 4 bytes, and the allocator hands
    // out blocks of one size one after another at a fixed step. Take blocks of that size until
    // the next one starts at the unlucky offset; that next one is the module's.
    std::vector<void *> taken;
    taken.reserve(1024);
    taken.push_back(std::malloc(sizeof(int)));
    taken.push_back(std::malloc(sizeof(int)));
    const std::uintptr_t step = address(taken[1]) - address(taken[0]);
    while ((address(taken.back()) + step) % kPage != kUnluckyOffset && taken.size() < 1024)
        taken.push_back(std::malloc(sizeof(int)));

    const void *block = useThreadLocal();
    for (void *each : taken)
        std::free(each);
    if (address(block) % kPage != kUnluckyOffset) {
        std::fprintf(stderr, "the module's block is at %p, not %zu bytes past a page boundary\n",
                     block, static_cast<size_t>(kUnluckyOffset));
        return 3;
    }
    return 0;
}
