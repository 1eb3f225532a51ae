/* Runs a command and prints the peak resident memory of its process in kilobytes once it has ended,
   then exits as the command did. The test programs start commands through this small process
   because a process takes its starter's memory at the start as part of its own peak. */
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main (int argc, char** argv)
{
    if (argc < 2)
    {
        fprintf (stderr, "usage: torvelle_peak_memory PROGRAM [ARGUMENT...]\n");
        return 2;
    }

    const pid_t child = fork();
    if (child == 0)
    {
        execv (argv[1], argv + 1);
        _exit (127);
    }

    int status = 0;
    struct rusage usage;
    if (child < 0 || wait4 (child, &status, 0, &usage) != child)
        return 1;
    printf ("%ld\n", usage.ru_maxrss);
    return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
}
