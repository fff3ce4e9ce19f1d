// A library with a thread-local variable, loaded with dlopen: glibc gives each thread its own copy
// in a block that it allocates with malloc on the thread's first use.

thread_local int useCount;

extern "C" const void *useThreadLocal()
{
    ++useCount;
    return &useCount;
}
