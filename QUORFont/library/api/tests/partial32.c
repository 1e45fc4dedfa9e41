/* A library that lacks most of the translation library's entries, for binding tests. */
__attribute__((visibility("default"))) int BC_FontGetVer(void) {
    return 1;
}
