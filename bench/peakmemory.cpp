// peakmemory RESULT PROGRAM [ARGUMENTS...]: runs the program and writes its peak resident size (kB) into the
// file RESULT; ends with the program's exit status (128 + the signal when a signal ended it).
//
// The peak the system reports for a child counts what the child's own copy of its parent held when it was
// made, since the copy is resident until the program replaces it; a benchmark that holds a few hundred
// megabytes would add them to every figure. This small process is that parent instead: what it holds is a
// few hundred kilobytes.
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: peakmemory RESULT PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const pid_t pid = fork();
    if (pid < 0)
        return 127;
    if (pid == 0) {
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return 127;
    if (FILE* f = std::fopen(argv[1], "w")) {
        std::fprintf(f, "%ld\n", usage.ru_maxrss);
        std::fclose(f);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
