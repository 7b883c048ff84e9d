# shellcheck shell=bash
# Sourced by the whole-run scripts (bench/peers.sh, bench/skip-checks.sh).
# A text of 8 MB of random word lines; files are slices of it, and the
# pattern is put into a few of them. The words never form the pattern or
# its replacement.
gen_tree() { # DIR FILES FOLDERS RATE -> prints the files that hold the pattern
    perl -e '
        use strict; my ($dir, $files, $folders, $rate) = @ARGV; srand(7);
        my @w = qw(alpha beta gamma delta lorem ipsum dolor sit amet consectetur
                   adipiscing elit sed do eiusmod tempor incididunt ut labore et
                   dolore magna aliqua morph file data name folder mask pattern);
        my $text = "";
        while (length($text) < (8 << 20)) {
            $text .= join(" ", map { $w[rand @w] } 1 .. 5 + int(rand 10)) . "\n";
        }
        for my $f (0 .. $folders - 1) {
            my $sub = sprintf("%s/f%03d", $dir, $f);
            mkdir $sub or die "$sub: $!";
            for my $i (0 .. $files / $folders - 1) {
                my $size = 5000 + int(rand 20000);
                my $content = substr($text, int(rand(length($text) - $size)), $size);
                my $path = sprintf("%s/doc%05d.txt", $sub, $i);
                if (rand() < $rate) {
                    substr($content, int(rand length $content), 0) = " QVMARK_ALPHA ";
                    print "$path\n";
                }
                open(my $out, ">", $path) or die "$path: $!";
                print $out $content;
                close $out;
            }
        }' "$@"
}
