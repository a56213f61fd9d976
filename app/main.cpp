#include <cstdio>
int main() { std::puts("Splorna: starting headless (no window yet)."); return 0; }
