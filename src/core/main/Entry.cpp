#include <cstdio>

int main()
{
    std::printf("game: start-up not built yet\n");
    return 0;
}
