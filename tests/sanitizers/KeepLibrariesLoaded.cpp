// Preloaded into the tests of a sanitizer build: dlclose does nothing, so the
// OpenGL driver that libGL loads at run time is still mapped when the leak
// check runs at exit. Unloaded, its frames print as "<unknown module>" and no
// suppression can name them; loaded, lsan.supp names exactly that driver.
extern "C" int dlclose(void*) {
    return 0;
}
