// Linked with one layer's whole archive: the build of this program fails when
// any object of that layer calls something the layers below do not define.
int main() {
    return 0;
}
