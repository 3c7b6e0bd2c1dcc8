#!/usr/bin/perl
# Writes the small test pictures of the framework value tests. Needs only perl-base
# (always present on Debian): PNG data goes into stored deflate blocks, so no zlib.
#
# values_alpha.png  8 x 8 RGBA, four 4 x 4 quadrants:
#                   top-left opaque red, top-right red at alpha 128,
#                   bottom-left fully transparent, bottom-right opaque blue.
# values_index.bmp  4 x 2, 8 bits per pixel with a colour table; top row indices 0 1 2 3,
#                   bottom row 3 2 1 0; entries 0..3 black, red, green, blue, the rest grey.
use strict;
use warnings;

my $out = shift // '.';
mkdir $out unless -d $out;

my @crc_table = map {
    my $c = $_;
    $c = ($c & 1) ? (0xEDB88320 ^ ($c >> 1)) : ($c >> 1) for 1 .. 8;
    $c;
} 0 .. 255;

sub crc32 {
    my $c = 0xFFFFFFFF;
    $c = $crc_table[($c ^ $_) & 0xFF] ^ ($c >> 8) for unpack('C*', $_[0]);
    return $c ^ 0xFFFFFFFF;
}

sub adler32 {
    my ($a, $b) = (1, 0);
    for (unpack('C*', $_[0])) { $a = ($a + $_) % 65521; $b = ($b + $a) % 65521; }
    return ($b << 16) | $a;
}

# A zlib stream of stored (uncompressed) blocks.
sub zlib_stored {
    my ($data) = @_;
    my $z = pack('CC', 0x78, 0x01);
    my $pos = 0;
    do {
        my $chunk = substr($data, $pos, 65535);
        $pos += length $chunk;
        my $final = $pos >= length($data) ? 1 : 0;
        $z .= pack('Cvv', $final, length $chunk, ~length($chunk) & 0xFFFF) . $chunk;
    } while ($pos < length $data);
    return $z . pack('N', adler32($data));
}

sub chunk {
    my ($kind, $data) = @_;
    return pack('N', length $data) . $kind . $data . pack('N', crc32($kind . $data));
}

sub write_file {
    my ($name, $bytes) = @_;
    open(my $fh, '>:raw', "$out/$name") or die "$out/$name: $!";
    print $fh $bytes;
    close $fh;
}

my $raw = '';
for my $y (0 .. 7) {
    $raw .= "\0";    # filter: none
    for my $x (0 .. 7) {
        my @p = $y < 4 ? ($x < 4 ? (255, 0, 0, 255) : (255, 0, 0, 128))
                       : ($x < 4 ? (0, 0, 0, 0) : (0, 0, 255, 255));
        $raw .= pack('C4', @p);
    }
}
write_file('values_alpha.png',
    "\x89PNG\r\n\x1a\n" . chunk('IHDR', pack('NNCCCCC', 8, 8, 8, 6, 0, 0, 0))
    . chunk('IDAT', zlib_stored($raw)) . chunk('IEND', ''));

my @palette = ([0, 0, 0], [255, 0, 0], [0, 255, 0], [0, 0, 255], ([128, 128, 128]) x 252);
my $table = join '', map { pack('C4', $_->[2], $_->[1], $_->[0], 0) } @palette;
my @rows_top_down = ([0, 1, 2, 3], [3, 2, 1, 0]);
my $pixels = join '', map { pack('C4', @$_) } reverse @rows_top_down;    # stride 4
my $info = pack('VVVvvVVVVVV', 40, 4, 2, 1, 8, 0, length $pixels, 2835, 2835, 256, 0);
my $offset = 14 + length($info) + length($table);
write_file('values_index.bmp',
    pack('A2VvvV', 'BM', $offset + length $pixels, 0, 0, $offset) . $info . $table . $pixels);
