#!/usr/bin/perl
# The generator's promise: the same manifest gives the same bytes. Makes a set again into a
# fresh folder and compares every file with the set as built.
#
#   perl check_same_bytes.pl <make_art.pl> <manifest> <built set folder> <fragment> <convert> <font>
use strict;
use warnings;
use File::Find qw(find);
use File::Temp qw(tempdir);

my ($generator, $manifest, $built, $fragment, $convert, $font) = @ARGV;
die "usage: check_same_bytes.pl GENERATOR MANIFEST FOLDER FRAGMENT CONVERT FONT\n" unless defined $font;
my $again = tempdir(CLEANUP => 1);
system($^X, $generator, $manifest, $again, $fragment, $convert, $font) == 0 or die "$generator failed on $manifest\n";

sub slurp { open(my $fh, '<:raw', $_[0]) or return undef; local $/; return <$fh>; }

my (@files, @e);
find({ no_chdir => 1, wanted => sub { push @files, substr($_, length($again) + 1) if -f } }, $again);
for my $file (sort @files) {
    my $built_bytes = slurp("$built/$file");
    if (!defined $built_bytes) { push @e, "$file: not in $built"; next; }
    push @e, "$file differs when made again" unless $built_bytes eq slurp("$again/$file");
}
if (@e) {
    print STDERR "$_\n" for @e;
    exit 1;
}
printf "%d files, the same bytes\n", scalar @files;
