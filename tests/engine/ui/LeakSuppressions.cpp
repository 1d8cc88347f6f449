// Mesa's software GL driver keeps a few per-thread blocks that the leak checker of the
// sanitizer build cannot see referenced. They are the driver's, not ours, so the checker is
// told to ignore allocations made inside the driver. One definition serves the whole test
// binary (every test that draws with GL).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n";
}
