// The sanitizers' options for every test program, compiled in: CTest's per-test environment
// holds one variable for tests that GoogleTest discovers, so options set there would be lost,
// and a test program run by hand gets the same options as under CTest.
extern "C" {

// intercept_tls_get_addr=0: the leak check's tracker of dynamic thread-local blocks (the
// blocks of dlopened libraries, here only Mesa's) guesses a block's bounds from a header that
// glibc 2.19 put before blocks that sit 16 bytes into a page. Today's glibc writes no such
// header, so when the heap happens to put a block there (which depends on everything allocated
// before it, so it comes and goes as scenes grow) the guess reads garbage bounds and the check
// crashes scanning them ("Tracer caught signal 11"). Our own thread-locals are static and still
// scanned; only the driver's dynamic ones go unscanned.
const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "suppressions=" TURNERY_LSAN_SUPPRESSIONS
           ":print_suppressions=0:intercept_tls_get_addr=0";
}

const char* __ubsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "print_stacktrace=1:halt_on_error=1";
}

}  // extern "C"
