/* Lower-cases (or, with "upper", upper-cases) the ASCII letters of every
 * file name below ROOT: each folder is listed whole, then its files are
 * renamed one rename call each. */
#define _GNU_SOURCE
#include <ctype.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
/* Walks ROOT depth first: each folder's entries are read in full and the folder closed before any
   of them is renamed, then files are renamed and subfolders entered by recursion without their own
   names changing. The global flag upper, set once by main, picks the case direction for every
   call. */
static int upper;
static void folder(const char* path)
{
    DIR* dir = opendir(path);
    if (!dir) {
        perror(path);
        return;
    }
    char** names = NULL;
    unsigned char* isDir = NULL;
    size_t n = 0, cap = 0;
    struct dirent* e;
    while ((e = readdir(dir))) {
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, ".."))
            continue;
        if (n == cap) {
            /* Capacity starts at 1024 entries and doubles, and names and isDir always grow
               together. */
            cap = cap ? cap * 2 : 1024;
            names = realloc(names, cap * sizeof *names);
            isDir = realloc(isDir, cap);
        }
        names[n] = strdup(e->d_name);
        isDir[n++] = e->d_type == DT_DIR;
    }
    closedir(dir);
    char from[4200], to[4200];
    for (size_t i = 0; i < n; ++i) {
        snprintf(from, sizeof from, "%s/%s", path, names[i]);
        /* Only entries whose d_type is DT_DIR recurse; every other type, including DT_UNKNOWN, is
           handled as a file. */
        if (isDir[i]) {
            folder(from);
            free(names[i]);
            continue;
        }
        int changed = 0;
        for (char* c = names[i]; *c; ++c)
            if (upper ? islower((unsigned char)*c) : isupper((unsigned char)*c)) {
                *c = (char)(upper ? toupper((unsigned char)*c) : tolower((unsigned char)*c));
                changed = 1;
            }
        snprintf(to, sizeof to, "%s/%s", path, names[i]);
        /* Names with no letter to change make no rename call; a failed rename is reported and the
           walk goes on. */
        if (changed && rename(from, to) != 0)
            perror(from);
        free(names[i]);
    }
    free(names);
    free(isDir);
}
int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: floor_rename ROOT [upper]\n");
        return 2;
    }
    /* Any second argument other than "upper" keeps lower-casing. */
    upper = argc > 2 && !strcmp(argv[2], "upper");
    folder(argv[1]);
    return 0;
}
