// Placeholder entry; start-up lands with the core.
int main() { return 0; }
