/* Preloaded into the game to see it with glibc's default malloc policy: the
 * game's start-up mallopt calls are swallowed, everything else is the same
 * binary. */
int mallopt(int parameter, int value) {
    (void)parameter;
    (void)value;
    return 1;
}
