// Run-time settings that every program and test of the sanitizer build (-DVELKOR_SANITIZE=ON)
// starts with. The sanitizers read them before ASAN_OPTIONS, so a setting given there still wins.
//
// intercept_tls_get_addr=0: GCC 12's AddressSanitizer follows each thread's dynamic TLS blocks
// (those of libraries loaded with dlopen, Qt's plugins among them) through __tls_get_addr, so
// that the leak check at exit can look for pointers in them. It takes any block that starts 16
// bytes past a page boundary for one laid out by glibc 2.19 to 2.24, and reads the two words in
// front of it as the block's real start and size. Today's glibc writes no such words, and ASan's
// own allocator hands out an address at that offset about once in 128 small blocks; the leak
// check then scans a range made of two unrelated numbers, its tracer dies on SIGSEGV ("Tracer
// caught signal 11"), and the process ends with status 1 and no leak found. With the setting off,
// the leak check leaves dynamic TLS out. None of our code has thread-local variables; a block of
// a library that only such a variable pointed to would now show as a leak, and none does in any
// test of this build.

extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
