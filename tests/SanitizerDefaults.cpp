// The sanitizers' options for every test program, compiled in: CTest's per-test environment
// holds one variable for tests that GoogleTest discovers, so options set there would be lost,
// and a test program run by hand gets the same options as under CTest.
extern "C" {

const char* __lsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "suppressions=" TURNERY_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "print_stacktrace=1:halt_on_error=1";
}

}  // extern "C"
