#!/usr/bin/perl
# word-tree.pl DIR: the 20,000-file tree of the whole-run benchmarks, the same
# bytes every time: 100 folders (f000-f099) of 200 files (docNNNNN.txt) of
# 5-25 KB of word lines with many "the", and " QVRARE " in about 1% of them.
use strict;
my ($dir) = @ARGV; srand(19);
my @w = qw(the of and to in is that it was for on are with as his they
           be at one have this from or had by word but what some we can
           out other were all there when up use your how said an each);
my $text = "";
while (length($text) < (8 << 20)) {
    $text .= join(" ", map { $w[rand @w] } 1 .. 5 + int(rand 10)) . "\n";
}
for my $f (0 .. 99) {
    my $sub = sprintf("%s/f%03d", $dir, $f);
    mkdir $sub or die "$sub: $!";
    for my $i (0 .. 199) {
        my $size = 5000 + int(rand 20000);
        my $content = substr($text, int(rand(length($text) - $size)), $size);
        substr($content, int(rand length $content), 0) = " QVRARE " if rand() < 0.01;
        open(my $out, ">", sprintf("%s/doc%05d.txt", $sub, $i)) or die "$!";
        print $out $content;
        close $out;
    }
}
