#!/usr/bin/perl
# Placeholder art from code: reads an art manifest and writes every picture it lists, plus
# a resource-script fragment naming them. Deterministic: the same manifest gives the same
# bytes (no dates, no text chunks; zlib at a fixed level). See README.md beside this file.
#
#   perl make_art.pl <manifest.art> <output folder> <fragment.rc> [<convert> <font file>]
#
# The last two (ImageMagick's convert and an outline font with CJK glyphs) draw every label
# the built-in 5 x 7 font has no glyphs for; a manifest with such a label needs them.
#
# Manifest lines (blank lines and lines starting with # are ignored):
#   <resource> <type> <file> <W>x<H> <style> [option=value ...]
# <resource> is a resource name or number ("-" for a file that is no resource), <type> is
# BITMAP, PNG, GIF or any other resource type; the file's extension picks the format:
# .bmp (24-bit), .png (RGBA), .gif (palette, animated with frames=N), .ico and .cur
# (one 32-bit image, magenta transparent; a cursor's hot spot is hot=X:Y). Option values may
# be quoted ("two words"). Styles and their options are described at draw_* below.
# A .wav file (style tone) is a sound, not a picture: its <W>x<H> is the sample rate and the
# sample width in bits (8 or 16), see tone_wav.
use strict;
use warnings;
use Compress::Zlib;

binmode STDERR, ':encoding(UTF-8)';
my ($manifest, $out, $fragment, $convert, $outline_font) = @ARGV;
die "usage: make_art.pl <manifest> <folder> <fragment.rc> [<convert> <font file>]\n" unless defined $fragment;

# ------------------------------------------------------------------ colours

use constant MAGENTA => [255, 0, 255, 255];

# RRGGBB, or RRGGBBAA for a translucent colour (PNG only).
sub hex_colour {
    my ($text, $default) = @_;
    return $default unless defined $text;
    die "bad colour '$text'\n" unless $text =~ /^#?([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})?$/;
    return [hex $1, hex $2, hex $3, defined $4 ? hex $4 : 255];
}

sub mix {
    my ($a, $b, $t) = @_;
    return [map { int($a->[$_] + ($b->[$_] - $a->[$_]) * $t + 0.5) } 0 .. 3];
}

sub lighter { mix($_[0], [255, 255, 255, 255], $_[1]) }
sub darker  { mix($_[0], [0, 0, 0, 255], $_[1]) }

sub grey_of {
    my ($c) = @_;
    my $g = int(($c->[0] * 30 + $c->[1] * 59 + $c->[2] * 11) / 100);
    return [$g, $g, $g, $c->[3]];
}

# A hue ramp for numbered frames: deterministic, readable.
sub hue_colour {
    my ($i) = @_;
    my @ramp = ([214, 69, 65], [230, 126, 34], [241, 196, 15], [46, 204, 113],
                [26, 188, 156], [52, 152, 219], [155, 89, 182], [127, 140, 141]);
    return [@{$ramp[$i % @ramp]}, 255];
}

# ------------------------------------------------------------------ canvas

sub canvas {
    my ($w, $h, $c) = @_;
    $c //= [0, 0, 0, 0];
    return { w => $w, h => $h, px => [map { [@$c] } 1 .. $w * $h] };
}

sub put {
    my ($cv, $x, $y, $c) = @_;
    return if $x < 0 || $y < 0 || $x >= $cv->{w} || $y >= $cv->{h};
    $cv->{px}[$y * $cv->{w} + $x] = [@$c];
}

sub get { my ($cv, $x, $y) = @_; return $cv->{px}[$y * $cv->{w} + $x]; }

sub fill {
    my ($cv, $x0, $y0, $w, $h, $c) = @_;
    for my $y ($y0 .. $y0 + $h - 1) { put($cv, $_, $y, $c) for $x0 .. $x0 + $w - 1; }
}

sub vgradient {
    my ($cv, $x0, $y0, $w, $h, $top, $bottom) = @_;
    for my $j (0 .. $h - 1) {
        my $c = mix($top, $bottom, $h > 1 ? $j / ($h - 1) : 0);
        put($cv, $_, $y0 + $j, $c) for $x0 .. $x0 + $w - 1;
    }
}

sub frame_rect {
    my ($cv, $x0, $y0, $w, $h, $c) = @_;
    for my $x ($x0 .. $x0 + $w - 1) { put($cv, $x, $y0, $c); put($cv, $x, $y0 + $h - 1, $c); }
    for my $y ($y0 .. $y0 + $h - 1) { put($cv, $x0, $y, $c); put($cv, $x0 + $w - 1, $y, $c); }
}

sub line {
    my ($cv, $x0, $y0, $x1, $y1, $c) = @_;
    my $n = abs($x1 - $x0) > abs($y1 - $y0) ? abs($x1 - $x0) : abs($y1 - $y0);
    for my $i (0 .. $n) {
        my $t = $n ? $i / $n : 0;
        put($cv, int($x0 + ($x1 - $x0) * $t + 0.5), int($y0 + ($y1 - $y0) * $t + 0.5), $c);
    }
}

# Magenta (or the given colour) outside a rounded corner of radius r; corner is tl, tr, bl
# or br.
sub cut_corner {
    my ($cv, $x0, $y0, $w, $h, $corner, $r, $outside) = @_;
    $outside //= MAGENTA;
    for my $j (0 .. $r - 1) {
        for my $i (0 .. $r - 1) {
            my ($dx, $dy) = ($r - $i - 0.5, $r - $j - 0.5);
            next unless $dx * $dx + $dy * $dy > $r * $r;
            my $x = $corner =~ /l$/ ? $x0 + $i : $x0 + $w - 1 - $i;
            my $y = $corner =~ /^t/ ? $y0 + $j : $y0 + $h - 1 - $j;
            put($cv, $x, $y, $outside);
        }
    }
}

# ------------------------------------------------------------------ 5 x 7 font

my %font = (
    ' ' => [0, 0, 0, 0, 0, 0, 0],
    'A' => [0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11], 'B' => [0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E],
    'C' => [0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E], 'D' => [0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E],
    'E' => [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F], 'F' => [0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10],
    'G' => [0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F], 'H' => [0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11],
    'I' => [0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E], 'J' => [0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C],
    'K' => [0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11], 'L' => [0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F],
    'M' => [0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11], 'N' => [0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11],
    'O' => [0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E], 'P' => [0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10],
    'Q' => [0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D], 'R' => [0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11],
    'S' => [0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E], 'T' => [0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04],
    'U' => [0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E], 'V' => [0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04],
    'W' => [0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A], 'X' => [0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11],
    'Y' => [0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04], 'Z' => [0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F],
    '0' => [0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E], '1' => [0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E],
    '2' => [0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F], '3' => [0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E],
    '4' => [0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02], '5' => [0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E],
    '6' => [0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E], '7' => [0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08],
    '8' => [0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E], '9' => [0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C],
    '-' => [0, 0, 0, 0x1F, 0, 0, 0],                   '_' => [0, 0, 0, 0, 0, 0, 0x1F],
    '.' => [0, 0, 0, 0, 0, 0x0C, 0x0C],                ':' => [0, 0x0C, 0x0C, 0, 0x0C, 0x0C, 0],
    '/' => [0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10], '+' => [0, 0x04, 0x04, 0x1F, 0x04, 0x04, 0],
    'x' => [0, 0, 0x11, 0x0A, 0x04, 0x0A, 0x11],       '#' => [0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A],
    '(' => [0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02], ')' => [0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08],
    '!' => [0x04, 0x04, 0x04, 0x04, 0x04, 0, 0x04],    '?' => [0x0E, 0x11, 0x01, 0x02, 0x04, 0, 0x04],
    '=' => [0, 0, 0x1F, 0, 0x1F, 0, 0],
);

sub glyph_rows {
    my ($ch) = @_;
    return $font{$ch} // $font{uc $ch} // $font{'?'};
}

# Text centred in the box at the given scale, cut to what fits.
sub text {
    my ($cv, $x0, $y0, $w, $h, $str, $c, $scale) = @_;
    $scale //= 1;
    my $adv = 6 * $scale;
    my $fit = int(($w + $scale) / $adv);
    return if $fit < 1 || $h < 7 * $scale;
    $str = substr($str, 0, $fit) if length $str > $fit;
    my $tw = length($str) * $adv - $scale;
    my $x = $x0 + int(($w - $tw) / 2);
    my $y = $y0 + int(($h - 7 * $scale) / 2);
    for my $ch (split //, $str) {
        my $rows = glyph_rows($ch);
        for my $r (0 .. 6) {
            for my $b (0 .. 4) {
                next unless $rows->[$r] & (0x10 >> $b);
                fill($cv, $x + $b * $scale, $y + $r * $scale, $scale, $scale, $c);
            }
        }
        $x += $adv;
    }
}

# ------------------------------------------------------------------ outline text

# Coverage (0..255 per pixel, row by row) of text drawn by ImageMagick in the outline font
# into a w x h box: left-aligned from x = indent when indent is given, else centred;
# vertically centred. What does not fit the box is cut at its edge.
my %coverage_cache;
sub outline_coverage {
    my ($w, $h, $str, $size, $indent) = @_;
    my $key = join "\x00", $w, $h, $str, $size, $indent // '';
    return $coverage_cache{$key} if $coverage_cache{$key};
    die "label '$str' needs the outline font: pass convert and a font file\n"
        unless defined $convert && defined $outline_font;
    die "font file $outline_font is missing\n" unless -f $outline_font;
    # -annotate reads % escapes, backslashes and a leading @ as file names: take them literally.
    (my $literal = $str) =~ s/([%\\])/$1$1/g;
    $literal = "\\$literal" if $literal =~ /^@/;
    my @place = defined $indent ? ('-gravity', 'West', '-annotate', "+$indent+0")
                                : ('-gravity', 'Center', '-annotate', '+0+0');
    my @cmd = ($convert, '-size', "${w}x$h", 'xc:none', '-font', $outline_font, '-pointsize', $size,
               '-fill', 'white', @place, $literal, '-depth', '8', 'rgba:-');
    utf8::encode($_) for @cmd;
    open(my $pipe, '-|', @cmd) or die "cannot run $convert: $!\n";
    binmode $pipe;
    local $/;
    my $raw = <$pipe>;
    close $pipe or die "$convert failed drawing '$str' ($?)\n";
    die "$convert gave " . length($raw) . " bytes for a $w x $h label\n" unless length $raw == $w * $h * 4;
    my @alpha = unpack('C*', $raw);
    return $coverage_cache{$key} = [map { $alpha[$_ * 4 + 3] } 0 .. $w * $h - 1];
}

sub blend_coverage {
    my ($cv, $x0, $y0, $w, $h, $coverage, $c) = @_;
    for my $y (0 .. $h - 1) {
        for my $x (0 .. $w - 1) {
            my $a = $coverage->[$y * $w + $x] or next;
            my $p = get_safe($cv, $x0 + $x, $y0 + $y) or next;
            my @rgb = map { int(($c->[$_] * $a + $p->[$_] * (255 - $a)) / 255 + 0.5) } 0 .. 2;
            put($cv, $x0 + $x, $y0 + $y, [@rgb, $p->[3]]);
        }
    }
}

# The top-left w x h of a coverage row by row stride wide.
sub crop_coverage {
    my ($coverage, $stride, $w, $h) = @_;
    return [map { my $y = $_; @{$coverage}[$y * $stride .. $y * $stride + $w - 1] } 0 .. $h - 1];
}

sub get_safe {
    my ($cv, $x, $y) = @_;
    return undef if $x < 0 || $y < 0 || $x >= $cv->{w} || $y >= $cv->{h};
    return get($cv, $x, $y);
}

# A label: the built-in font when it has every character, else the outline font at size=
# pixels (default 12), left-aligned at indent= when given, over a shadow= colour one pixel
# down and right when given (light ink stays readable on a light hover face).
sub label {
    my ($cv, $x0, $y0, $w, $h, $str, $c, $o) = @_;
    if ($str =~ /[^\x20-\x7E]/) {
        my $coverage = outline_coverage($w, $h, $str, $o->{size} // 12, $o->{indent});
        blend_coverage($cv, $x0 + 1, $y0 + 1, $w - 1, $h - 1, crop_coverage($coverage, $w, $w - 1, $h - 1),
                       hex_colour($o->{shadow})) if $o->{shadow};
        blend_coverage($cv, $x0, $y0, $w, $h, $coverage, $c);
    } else {
        text($cv, $x0, $y0, $w, $h, $str, $c, $o->{scale});
    }
}

# Small drawn symbols centred in a box.
sub glyph {
    my ($cv, $x0, $y0, $w, $h, $name, $c) = @_;
    my $s = ($w < $h ? $w : $h);
    my $g = int($s * 0.4);
    $g = 3 if $g < 3;
    my ($cx, $cy) = ($x0 + int($w / 2), $y0 + int($h / 2));
    my ($l, $t, $r, $b) = ($cx - int($g / 2), $cy - int($g / 2), $cx - int($g / 2) + $g - 1, $cy - int($g / 2) + $g - 1);
    if ($name eq 'close') {
        for my $d (0, 1) { line($cv, $l + $d, $t, $r + $d, $b, $c); line($cv, $r + $d, $t, $l + $d, $b, $c); }
    } elsif ($name eq 'max') {
        frame_rect($cv, $l, $t, $g, $g, $c); line($cv, $l, $t + 1, $r, $t + 1, $c);
    } elsif ($name eq 'restore') {
        my $q = $g - 2;
        frame_rect($cv, $l + 2, $t, $q, $q, $c); frame_rect($cv, $l, $t + 2, $q, $q, $c);
    } elsif ($name eq 'min') {
        fill($cv, $l, $b - 1, $g, 2, $c);
    } elsif ($name eq 'check') {
        line($cv, $l, $cy, $cx - 1, $b, $c); line($cv, $cx - 1, $b, $r, $t, $c);
        line($cv, $l, $cy + 1, $cx - 1, $b + 1, $c); line($cv, $cx - 1, $b + 1, $r, $t + 1, $c);
    } elsif ($name =~ /^(down|up|left|right|drop)$/) {
        my $n = int(($g + 1) / 2);
        for my $i (0 .. $n - 1) {
            if ($name eq 'down' || $name eq 'drop') { line($cv, $cx - $n + 1 + $i, $cy - int($n / 2) + $i, $cx + $n - 1 - $i, $cy - int($n / 2) + $i, $c); }
            elsif ($name eq 'up')    { line($cv, $cx - $n + 1 + $i, $cy + int($n / 2) - $i, $cx + $n - 1 - $i, $cy + int($n / 2) - $i, $c); }
            elsif ($name eq 'right') { line($cv, $cx - int($n / 2) + $i, $cy - $n + 1 + $i, $cx - int($n / 2) + $i, $cy + $n - 1 - $i, $c); }
            else                     { line($cv, $cx + int($n / 2) - $i, $cy - $n + 1 + $i, $cx + int($n / 2) - $i, $cy + $n - 1 - $i, $c); }
        }
    } elsif ($name eq 'grip') {
        for my $i (-1 .. 1) { line($cv, $l, $cy + 2 * $i, $r, $cy + 2 * $i, $c); }
    } elsif ($name eq 'lock') {
        # A padlock filling most of the box: shackle over a body with a keyhole.
        my ($bw, $bh) = (int($w * 0.7), int($h * 0.45));
        my ($bx, $by) = ($x0 + int(($w - $bw) / 2), $y0 + $h - $bh - int($h * 0.1));
        my ($sw, $sh) = ($bw - 2 * int($bw / 5), int($h * 0.3));
        my $sx = $x0 + int(($w - $sw) / 2);
        fill($cv, $bx, $by, $bw, $bh, $c);
        fill($cv, $sx, $by - $sh, 2, $sh, $c); fill($cv, $sx + $sw - 2, $by - $sh, 2, $sh, $c);
        fill($cv, $sx, $by - $sh, $sw, 2, $c);
        fill($cv, $x0 + int($w / 2) - 1, $by + int($bh / 3), 2, int($bh / 3) + 1, darker($c, 0.6));
    } elsif ($name eq 'horn') {
        # A trumpet: a tube widening into the bell on the right, wider than the other glyphs.
        my $hw = int($s * 0.6) < 6 ? 6 : int($s * 0.6);
        my $x = $cx - int($hw / 2);
        for my $i (0 .. $hw - 1) {
            my $half = $i < $hw / 3 ? 0 : int(($i - $hw / 3) * 0.7 + 0.5);
            line($cv, $x + $i, $cy - 1 - $half, $x + $i, $cy + $half, $c);
        }
    } elsif ($name eq 'hand') {
        # A pointing hand, outlined in the ink and filled white, its fingertip at the top
        # (the box's centre less 8 across and 9 down is the mask's top-left).
        my @mask = ('.....oo.........', '....owwo........', '....owwo........', '....owwo........',
                    '....owwo........', '....owwooo......', '....owwowwooo...', '....owwowwowwoo.',
                    '.oo.owwowwowwowo', 'owwoowwwwwwwwowo', 'owwwowwwwwwwwwwo', '.owwwwwwwwwwwwwo',
                    '..owwwwwwwwwwwwo', '..owwwwwwwwwwwo.', '...owwwwwwwwwwo.', '...owwwwwwwwwo..',
                    '....owwwwwwwwo..', '....oooooooooo..');
        for my $j (0 .. $#mask) {
            for my $i (0 .. 15) {
                my $m = substr($mask[$j], $i, 1);
                put($cv, $cx - 8 + $i, $cy - 9 + $j, $m eq 'o' ? $c : [255, 255, 255, 255]) if $m ne '.';
            }
        }
    } elsif ($name ne 'none') {
        die "unknown glyph '$name'\n";
    }
}

# ------------------------------------------------------------------ styles

# A face of one button cell in a state: normal, pressed, hover, disabled, selected.
sub button_face {
    my ($cv, $x0, $y0, $w, $h, $state, $o) = @_;
    my $base = hex_colour($o->{base}, [84, 160, 226, 255]);
    my $ink = hex_colour($o->{ink}, [255, 255, 255, 255]);
    my ($top, $bottom, $border) = (lighter($base, 0.35), $base, darker($base, 0.35));
    my $shift = 0;
    if ($state eq 'pressed') { ($top, $bottom) = (darker($base, 0.25), darker($base, 0.05)); $shift = 1; }
    elsif ($state eq 'hover') { ($top, $bottom) = (lighter($base, 0.6), lighter($base, 0.2)); }
    elsif ($state eq 'selected') { ($top, $bottom) = (lighter($base, 0.1), darker($base, 0.1)); }
    elsif ($state eq 'disabled') {
        ($top, $bottom, $border) = map { lighter(grey_of($_), 0.3) } $top, $bottom, $border;
        $ink = [160, 160, 160, 255];
    }
    vgradient($cv, $x0, $y0, $w, $h, $top, $bottom);
    frame_rect($cv, $x0, $y0, $w, $h, $border) if $w > 2 && $h > 2 && !$o->{flat};
    glyph($cv, $x0 + $shift, $y0 + $shift, $w, $h, $o->{glyph}, $ink) if $o->{glyph};
    label($cv, $x0 + $shift, $y0 + $shift, $w, $h, $o->{label}, $ink, { %$o, scale => 1 }) if defined $o->{label};
    # clear=1: the corners transparent (a PNG drawn with its alpha) rather than magenta.
    if ($o->{key}) { cut_corner($cv, $x0, $y0, $w, $h, $_, 3, $o->{clear} ? [0, 0, 0, 0] : undef) for qw(tl tr bl br); }
}

# cells: N cells side by side (cells=5). states=a,b,... names each cell's state; the
# default is the five-state strip normal,pressed,hover,hover,disabled, which serves both
# layouts in use (third cell hover for caption buttons, fourth for push buttons).
# Options: base=RRGGBB ink=RRGGBB label=TEXT glyph=NAME key=1 (magenta corners; with
# clear=1 transparent ones) flat=1;
# labels=A,B,... and glyphs=NAME,... give each cell its own.
sub draw_cells {
    my ($cv, $o) = @_;
    my $n = $o->{cells} // 5;
    my @states = split /,/, ($o->{states} // ($n == 5 ? 'normal,pressed,hover,hover,disabled' : join(',', ('normal') x $n)));
    die "cells=$n but " . scalar(@states) . " states\n" unless @states == $n;
    my @labels = defined $o->{labels} ? split(/,/, $o->{labels}, -1) : ();
    my @glyphs = defined $o->{glyphs} ? split(/,/, $o->{glyphs}) : ();
    my $cw = int($cv->{w} / $n);
    for my $i (0 .. $n - 1) {
        my %cell = %$o;
        $cell{label} = $labels[$i] if $i < @labels;
        $cell{glyph} = $glyphs[$i] if $i < @glyphs;
        button_face($cv, $i * $cw, 0, $cw, $cv->{h}, $states[$i], \%cell);
    }
}

# panel: a vertical gradient (top=, bottom=, or color=) with an optional border=,
# label= (scale=) and glyph=. corners=tl,tr,... cuts rounded magenta corners (radius=).
sub draw_panel {
    my ($cv, $o) = @_;
    my $top = hex_colour($o->{top} // $o->{color}, [215, 241, 254, 255]);
    my $bottom = hex_colour($o->{bottom} // $o->{color}, $top);
    vgradient($cv, 0, 0, $cv->{w}, $cv->{h}, $top, $bottom);
    frame_rect($cv, 0, 0, $cv->{w}, $cv->{h}, hex_colour($o->{border})) if $o->{border};
    label($cv, 0, 0, $cv->{w}, $cv->{h}, $o->{label}, hex_colour($o->{ink}, [20, 20, 20, 255]), $o)
        if defined $o->{label};
    glyph($cv, 0, 0, $cv->{w}, $cv->{h}, $o->{glyph}, hex_colour($o->{ink}, [20, 20, 20, 255])) if $o->{glyph};
    if ($o->{corners}) {
        cut_corner($cv, 0, 0, $cv->{w}, $cv->{h}, $_, $o->{radius} // 5) for split /,/, $o->{corners};
    }
}

# strip: a vertical strip of frames frame=H pixels tall, each numbered, in turning
# colours; label= goes before the number.
sub draw_strip {
    my ($cv, $o) = @_;
    my $fh = $o->{frame} or die "strip needs frame=\n";
    my $count = int($cv->{h} / $fh);
    for my $i (0 .. $count - 1) {
        my $c = hue_colour($i);
        vgradient($cv, 0, $i * $fh, $cv->{w}, $fh, lighter($c, 0.3), $c);
        # A bar growing with the frame index, so frames differ even where text does not fit.
        my $bw = int($cv->{w} * ($i + 1) / $count);
        fill($cv, 0, $i * $fh + $fh - 2, $bw, 2, darker($c, 0.4)) if $fh >= 4;
        text($cv, 0, $i * $fh, $cv->{w}, $fh, (defined $o->{label} ? "$o->{label} " : '') . $i, [255, 255, 255, 255]);
    }
}

# pattern: pixels tests can predict. (x, y) is red x*16 % 256, green y*16 % 256, blue 128,
# opaque. alpha=quadrants gives the four quadrants alpha 255, 128, 0 and 255 (top-left,
# top-right, bottom-left, bottom-right). key=X:Y,... puts magenta pixels there.
sub draw_pattern {
    my ($cv, $o) = @_;
    for my $y (0 .. $cv->{h} - 1) {
        for my $x (0 .. $cv->{w} - 1) {
            my $a = 255;
            if (($o->{alpha} // '') eq 'quadrants') {
                my ($right, $low) = ($x >= $cv->{w} / 2, $y >= $cv->{h} / 2);
                $a = !$low ? ($right ? 128 : 255) : ($right ? 255 : 0);
            }
            put($cv, $x, $y, [($x * 16) % 256, ($y * 16) % 256, 128, $a]);
        }
    }
    for my $p (split /,/, ($o->{key} // '')) {
        my ($x, $y) = split /:/, $p;
        put($cv, $x, $y, MAGENTA);
    }
}

# grid: cells of cell=WxH, row by row; rows=STATE,... and glyphs=NAME,... per column;
# labels=A,B,... gives each column a label (size= and indent= as for any label).
sub draw_grid {
    my ($cv, $o) = @_;
    my ($cw, $ch) = ($o->{cell} // '16x16') =~ /^(\d+)x(\d+)$/ or die "grid needs cell=WxH\n";
    my @rows = split /,/, ($o->{rows} // 'normal');
    my @glyphs = split /,/, ($o->{glyphs} // 'none');
    my @labels = defined $o->{labels} ? split(/,/, $o->{labels}, -1) : ();
    die "grid has " . scalar(@glyphs) . " columns but " . scalar(@labels) . " labels\n" if @labels && @labels != @glyphs;
    for my $r (0 .. $#rows) {
        for my $c (0 .. $#glyphs) {
            next if ($c + 1) * $cw > $cv->{w} || ($r + 1) * $ch > $cv->{h};
            my %cell = (%$o, glyph => $glyphs[$c], key => 0);
            $cell{label} = $labels[$c] if @labels;
            button_face($cv, $c * $cw, $r * $ch, $cw, $ch, $rows[$r], \%cell);
        }
    }
}

# avatar: the face library's pictures, cells of cell=WxH side by side, one colour per
# column (hue_colour). kind=face: a round face on a tinted ground; rows=normal,grey adds
# a grey copy below. kind=figure: a seated figure per column (direction = column / 2,
# playing on odd columns), gender= (0 pink, else blue) and level= printed on its chest.
# kind=level: a badge per column numbered from 1, rows = genders. kind=mark: a crown
# badge numbered from 1 in the top-right corner on a transparent ground. kind=frame: a
# hollow border= per column (colours=RRGGBB,...) on a transparent ground.
sub avatar_face {
    my ($cv, $x, $y, $w, $h, $c) = @_;
    # Opaque to the corners: a face fills the box it is drawn into.
    fill($cv, $x, $y, $w, $h, lighter($c, 0.55));
    frame_rect($cv, $x, $y, $w, $h, lighter($c, 0.3));
    my ($fw, $fh) = (int($w * 0.7), int($h * 0.7));
    my ($fx, $fy) = ($x + int(($w - $fw) / 2), $y + int(($h - $fh) / 2) + int($h / 20));
    oval($cv, $fx - 2, $fy - int($fh / 10), $fw + 4, int($fh * 0.6), darker($c, 0.25));
    oval($cv, $fx, $fy, $fw, $fh, [250, 214, 170, 255]);
    my $e = int($w / 10) || 1;
    oval($cv, $fx + int($fw * 0.28) - $e / 2, $fy + int($fh * 0.38), $e, $e, [30, 30, 30, 255]);
    oval($cv, $fx + int($fw * 0.72) - $e / 2, $fy + int($fh * 0.38), $e, $e, [30, 30, 30, 255]);
    round_box($cv, $fx + int($fw * 0.3), $fy + int($fh * 0.68), int($fw * 0.4), int($fh * 0.08) || 1, 1, $c);
}

sub draw_avatar {
    my ($cv, $o) = @_;
    my ($cw, $ch) = ($o->{cell} // '64x64') =~ /^(\d+)x(\d+)$/ or die "avatar needs cell=WxH\n";
    my $kind = $o->{kind} // 'face';
    my $cols = int($cv->{w} / $cw);
    my @rows = split /,/, ($o->{rows} // 'normal');
    for my $r (0 .. $#rows) {
        for my $i (0 .. $cols - 1) {
            my ($x, $y) = ($i * $cw, $r * $ch);
            next if $y + $ch > $cv->{h};
            # Past the ramp's eight hues, darker ones, so every column differs.
            my $c = darker(hue_colour($i), 0.35 * int($i / 8));
            if ($kind eq 'face') {
                my $cell = canvas($cw, $ch);
                avatar_face($cell, 0, 0, $cw, $ch, $c);
                for my $py (0 .. $ch - 1) {
                    for my $px (0 .. $cw - 1) {
                        my $p = get($cell, $px, $py);
                        put($cv, $x + $px, $y + $py, $rows[$r] eq 'grey' ? grey_of($p) : $p);
                    }
                }
            } elsif ($kind eq 'figure') {
                my $body = ($o->{gender} // 0) ? [60, 120, 210, 255] : [214, 86, 140, 255];
                $body = darker($body, 0.35) if $i % 2;
                my $dir = int($i / 2);
                my $head = int($cw * 0.42);
                oval($cv, $x + int(($cw - $head) / 2), $y + 8, $head, $head, [250, 214, 170, 255]);
                round_box($cv, $x + int($cw * 0.18), $y + 12 + $head, int($cw * 0.64), $ch - $head - 24, 10, $body);
                text($cv, $x, $y + 12 + $head, $cw, 20, $o->{level} // '0', [255, 255, 255, 255], 2);
                my @dot = ([int($cw / 2) - 4, 0], [$cw - 9, int($ch / 2)], [int($cw / 2) - 4, $ch - 9], [0, int($ch / 2)]);
                oval($cv, $x + $dot[$dir][0], $y + $dot[$dir][1], 9, 9, [40, 40, 40, 255]);
            } elsif ($kind eq 'level') {
                my $g = $r ? [60, 120, 210, 255] : [214, 86, 140, 255];
                round_box($cv, $x + 1, $y + 1, $cw - 2, $ch - 2, int($cw / 4), mix($g, $c, 0.5));
                text($cv, $x, $y, $cw, $ch, $i + 1, [255, 255, 255, 255], $cw >= 24 ? 2 : 1);
            } elsif ($kind eq 'mark') {
                my $s = int($cw * 0.42);
                oval($cv, $x + $cw - $s - 1, $y + 1, $s, $s, darker($c, 0.3));
                oval($cv, $x + $cw - $s + 1, $y + 3, $s - 4, $s - 4, lighter($c, 0.2));
                text($cv, $x + $cw - $s - 1, $y + 1, $s, $s, $i + 1, [255, 255, 255, 255], 2);
            } elsif ($kind eq 'frame') {
                my @colours = split /,/, ($o->{colours} // 'C8C8C8');
                my $b = hex_colour($colours[$i % @colours]);
                frame_rect($cv, $x + $_, $y + $_, $cw - 2 * $_, $ch - 2 * $_, $b) for 0 .. (($o->{border} // 2) - 1);
            } else {
                die "avatar kind '$kind' is unknown\n";
            }
        }
    }
}

# anim (GIF only): frames=N frames of a dot circling a numbered face.
sub draw_anim_frame {
    my ($cv, $o, $i, $n) = @_;
    my $c = hue_colour($i);
    fill($cv, 0, 0, $cv->{w}, $cv->{h}, hex_colour($o->{back}, [255, 255, 255, 255]));
    frame_rect($cv, 0, 0, $cv->{w}, $cv->{h}, darker($c, 0.3));
    my $angle = 2 * 3.14159265358979 * $i / $n;
    my ($rx, $ry) = (($cv->{w} - 6) / 2, ($cv->{h} - 6) / 2);
    my ($x, $y) = (int($cv->{w} / 2 + $rx * sin($angle)), int($cv->{h} / 2 - $ry * cos($angle)));
    fill($cv, $x - 1, $y - 1, 3, 3, $c);
    text($cv, 0, 0, $cv->{w}, $cv->{h}, $o->{label} // $i, darker($c, 0.2));
}

# ------------------------------------------------------------------ smooth shapes

# Source over: the colour, its alpha scaled by a coverage 0..1, onto the pixel. A canvas
# with a clip = [x0, y0, x1, y1] is painted only inside it (a frame of a sheet stays off
# its neighbours).
sub blend_over {
    my ($cv, $x, $y, $c, $cover) = @_;
    if (my $k = $cv->{clip}) { return if $x < $k->[0] || $y < $k->[1] || $x >= $k->[2] || $y >= $k->[3]; }
    my $p = get_safe($cv, $x, $y) or return;
    my $a = $c->[3] / 255 * ($cover // 1);
    return if $a <= 0;
    my $da = $p->[3] / 255 * (1 - $a);
    my $oa = $a + $da;
    put($cv, $x, $y, [(map { int(($c->[$_] * $a + $p->[$_] * $da) / $oa + 0.5) } 0 .. 2), int($oa * 255 + 0.5)]);
}

# Signed distances (negative inside) of a rounded box and of an ellipse: one look-up a
# pixel gives smooth edges.
sub box_distance {
    my ($l, $t, $w, $h, $r) = @_;
    my ($cx, $cy, $hw, $hh) = ($l + $w / 2, $t + $h / 2, $w / 2, $h / 2);
    $r = $hw if $r > $hw;
    $r = $hh if $r > $hh;
    return sub {
        my ($qx, $qy) = (abs($_[0] - $cx) - $hw + $r, abs($_[1] - $cy) - $hh + $r);
        my ($ox, $oy) = ($qx > 0 ? $qx : 0, $qy > 0 ? $qy : 0);
        my $in = $qx > $qy ? $qx : $qy;
        return sqrt($ox * $ox + $oy * $oy) + ($in < 0 ? $in : 0) - $r;
    };
}

sub oval_distance {
    my ($l, $t, $w, $h) = @_;
    my ($cx, $cy, $rx, $ry) = ($l + $w / 2, $t + $h / 2, $w / 2, $h / 2);
    my $m = $rx < $ry ? $rx : $ry;
    return sub {
        my ($dx, $dy) = (($_[0] - $cx) / $rx, ($_[1] - $cy) / $ry);
        return (sqrt($dx * $dx + $dy * $dy) - 1) * $m;
    };
}

# Fills the shape, or with a stroke width paints a band that wide along its inside edge.
sub paint_shape {
    my ($cv, $l, $t, $w, $h, $distance, $c, $stroke) = @_;
    for my $y (int($t) - 1 .. int($t + $h) + 1) {
        for my $x (int($l) - 1 .. int($l + $w) + 1) {
            my $d = $distance->($x + 0.5, $y + 0.5);
            $d = abs($d + $stroke / 2) - $stroke / 2 if $stroke;
            my $cover = 0.5 - $d;
            blend_over($cv, $x, $y, $c, $cover > 1 ? 1 : $cover) if $cover > 0;
        }
    }
}

sub round_box {
    my ($cv, $l, $t, $w, $h, $r, $c, $stroke) = @_;
    paint_shape($cv, $l, $t, $w, $h, box_distance($l, $t, $w, $h, $r), $c, $stroke);
}

sub oval {
    my ($cv, $l, $t, $w, $h, $c, $stroke) = @_;
    paint_shape($cv, $l, $t, $w, $h, oval_distance($l, $t, $w, $h), $c, $stroke);
}

# Alpha outside rounded corners of radius r, smooth (for PNG pictures drawn with alpha).
sub round_alpha {
    my ($cv, $r) = @_;
    my $distance = box_distance(0, 0, $cv->{w}, $cv->{h}, $r);
    for my $y (0 .. $cv->{h} - 1) {
        for my $x (0 .. $cv->{w} - 1) {
            next if ($x >= $r && $x < $cv->{w} - $r) || ($y >= $r && $y < $cv->{h} - $r);
            my $cover = 0.5 - $distance->($x + 0.5, $y + 0.5);
            my $p = get($cv, $x, $y);
            $p->[3] = $cover <= 0 ? 0 : $cover >= 1 ? $p->[3] : int($p->[3] * $cover + 0.5);
        }
    }
}

# Outline-font text with its alpha on a transparent or opaque canvas (label() keeps the
# canvas's alpha, so it cannot write on a transparent ground).
sub outline_text {
    my ($cv, $x0, $y0, $w, $h, $str, $c, $size, $indent) = @_;
    my $coverage = outline_coverage($w, $h, $str, $size, $indent);
    for my $y (0 .. $h - 1) {
        for my $x (0 .. $w - 1) {
            my $a = $coverage->[$y * $w + $x] or next;
            blend_over($cv, $x0 + $x, $y0 + $y, $c, $a / 255);
        }
    }
}

# ------------------------------------------------------------------ frames, boards, sheets

# frame: one piece of a nine-part frame, part=tl|tm|tr|ml|mr|bl|bm|br. The top pieces are
# a band (top=, bottom=) with an accent= line accent_rows= high (default 2) along its foot;
# the others are filled with side=. edge= is the outer outline, inner= the line along the
# inside. The eight pieces of a frame drawn with the same options join up.
sub draw_frame {
    my ($cv, $o) = @_;
    my ($row, $col) = ($o->{part} // '') =~ /^([tmb])([lmr])$/ or die "frame needs part=tl|tm|tr|ml|mr|bl|bm|br\n";
    die "frame has no middle piece\n" if $row eq 'm' && $col eq 'm';
    my ($w, $h) = ($cv->{w}, $cv->{h});
    my $edge = hex_colour($o->{edge}, [44, 100, 160, 255]);
    if ($row eq 't') {
        vgradient($cv, 0, 0, $w, $h, hex_colour($o->{top}, [232, 242, 252, 255]), hex_colour($o->{bottom}, [200, 222, 244, 255]));
        my $rows = $o->{accent_rows} // 2;
        fill($cv, 0, $h - $rows, $w, $rows, hex_colour($o->{accent})) if $o->{accent};
        fill($cv, 0, 0, $w, 1, $edge);
    } else {
        fill($cv, 0, 0, $w, $h, hex_colour($o->{side}, [138, 180, 220, 255]));
        if (my $in = hex_colour($o->{inner})) {
            if ($row eq 'm')    { fill($cv, $col eq 'l' ? $w - 1 : 0, 0, 1, $h, $in); }
            elsif ($col eq 'm') { fill($cv, 0, 0, $w, 1, $in); }
            else                { put($cv, $col eq 'l' ? $w - 1 : 0, 0, $in); }
        }
        fill($cv, 0, $h - 1, $w, 1, $edge) if $row eq 'b';
    }
    fill($cv, 0, 0, 1, $h, $edge) if $col eq 'l';
    fill($cv, $w - 1, 0, 1, $h, $edge) if $col eq 'r';
}

# board: a panel (top=, bottom= or color=, border=; radius= rounds the corners off through
# the alpha) with boxes and labels placed on it:
#   boxes="x:y:w:h:RRGGBB[AA][:radius]|..."   filled boxes, translucent with AA
#   texts="x:y:w:h:[size:]TEXT|..."           labels in ink= (size=, shadow=, indent= as
#                                             for any label; ASCII in the outline font too)
# key=R puts magenta outside corners rounded by R (a colour-keyed bitmap's shape).
sub draw_board {
    my ($cv, $o) = @_;
    my $top = hex_colour($o->{top} // $o->{color}, [0, 0, 0, 0]);
    vgradient($cv, 0, 0, $cv->{w}, $cv->{h}, $top, hex_colour($o->{bottom} // $o->{color}, $top));
    frame_rect($cv, 0, 0, $cv->{w}, $cv->{h}, hex_colour($o->{border})) if $o->{border};
    for my $box (split /\|/, $o->{boxes} // '') {
        my ($x, $y, $w, $h, $c, $r) = split /:/, $box;
        die "board: bad box '$box'\n" unless defined $c;
        round_box($cv, $x, $y, $w, $h, $r // 0, hex_colour($c));
    }
    my $ink = hex_colour($o->{ink}, [255, 255, 255, 255]);
    for my $text (split /\|/, $o->{texts} // '') {
        my ($x, $y, $w, $h, @rest) = split /:/, $text, 6;
        my $size = @rest == 2 && $rest[0] =~ /^\d+$/ ? shift @rest : $o->{size} // 12;
        my $str = join ':', @rest;
        die "board: bad text '$text'\n" unless length $str;
        outline_text($cv, $x + 1, $y + 1, $w, $h, $str, hex_colour($o->{shadow}), $size, $o->{indent}) if $o->{shadow};
        outline_text($cv, $x, $y, $w, $h, $str, $ink, $size, $o->{indent});
    }
    round_alpha($cv, $o->{radius}) if $o->{radius};
    # key=R: magenta outside corners rounded by R, for a bitmap shaped by its colour key.
    if (my $r = $o->{key}) { cut_corner($cv, 0, 0, $cv->{w}, $cv->{h}, $_, $r) for qw(tl tr bl br); }
}

# digits: the digits 0-9 side by side in ten equal cells on a transparent ground, ink= over
# a shadow= one pixel down and right, in the outline font size= pixels high (default: the
# height); bold=1 draws each twice a pixel apart. chars= gives other cells (one a character,
# such as chars="0123456789,.").
sub draw_digits {
    my ($cv, $o) = @_;
    my @chars = split //, ($o->{chars} // '0123456789');
    die "digits: width $cv->{w} is not " . scalar(@chars) . " cells\n" if $cv->{w} % @chars;
    my $cw = $cv->{w} / @chars;
    my $ink = hex_colour($o->{ink}, [255, 255, 255, 255]);
    for my $d (0 .. $#chars) {
        for my $pass ($o->{shadow} ? ('shadow', 'ink') : ('ink')) {
            my $c = $pass eq 'ink' ? $ink : hex_colour($o->{shadow});
            my $shift = $pass eq 'ink' ? 0 : 1;
            for my $b (0 .. ($o->{bold} ? 1 : 0)) {
                outline_text($cv, $d * $cw + $shift + $b, $shift, $cw - 1, $cv->{h}, $chars[$d], $c, $o->{size} // $cv->{h});
            }
        }
    }
}

# ground: a tile of base= crossed by diagonals in line= every step= pixels (default 16; a
# step that divides the tile's size keeps the tiles seamless) with a dot= between them.
sub draw_ground {
    my ($cv, $o) = @_;
    my $step = $o->{step} // 16;
    die "ground: step $step does not divide $cv->{w} x $cv->{h}\n" if $cv->{w} % $step || $cv->{h} % $step;
    my ($base, $line) = (hex_colour($o->{base}, [215, 236, 250, 255]), hex_colour($o->{line}, [200, 224, 244, 255]));
    my $dot = hex_colour($o->{dot}, $line);
    for my $y (0 .. $cv->{h} - 1) {
        for my $x (0 .. $cv->{w} - 1) {
            my ($u, $v) = (($x + $y) % $step, ($x - $y + $cv->{w} * $step) % $step);
            put($cv, $x, $y, $u == 0 || $v == 0 ? $line : ($u == $step / 2 && $v == $step / 2) ? $dot : $base);
        }
    }
}

# ------------------------------------------------------------------ regions, tiles

# Paints the pixels of the box l, t, w, h that the test inside(x, y) (canvas coordinates,
# fractional) covers, 4 x 4 samples a pixel for smooth edges: suit signs, polygons.
sub fill_region {
    my ($cv, $l, $t, $w, $h, $inside, $c) = @_;
    for my $y (int($t) .. int($t + $h)) {
        for my $x (int($l) .. int($l + $w)) {
            my $n = 0;
            for my $j (0 .. 3) {
                for my $i (0 .. 3) { $n++ if $inside->($x + ($i + 0.5) / 4, $y + ($j + 0.5) / 4); }
            }
            blend_over($cv, $x, $y, $c, $n / 16) if $n;
        }
    }
}

# Even-odd test of a point against a polygon [x0, y0, x1, y1, ...].
sub in_polygon {
    my ($p, $x, $y) = @_;
    my $in = 0;
    my $n = @$p / 2;
    for (my ($i, $j) = (0, $n - 1); $i < $n; $j = $i++) {
        my ($xi, $yi, $xj, $yj) = ($p->[2 * $i], $p->[2 * $i + 1], $p->[2 * $j], $p->[2 * $j + 1]);
        $in = !$in if ($yi > $y) != ($yj > $y) && $x < ($xj - $xi) * ($y - $yi) / ($yj - $yi) + $xi;
    }
    return $in;
}

sub polygon {
    my ($cv, $points, $c) = @_;
    my @xs = @{$points}[map { 2 * $_ } 0 .. @$points / 2 - 1];
    my @ys = @{$points}[map { 2 * $_ + 1 } 0 .. @$points / 2 - 1];
    my ($l, $t) = ((sort { $a <=> $b } @xs)[0], (sort { $a <=> $b } @ys)[0]);
    my ($r, $b) = ((sort { $b <=> $a } @xs)[0], (sort { $b <=> $a } @ys)[0]);
    fill_region($cv, $l, $t, $r - $l, $b - $t, sub { in_polygon($points, @_) }, $c);
}

# A straight stroke w wide from (x0, y0) to (x1, y1), as a polygon.
sub thick_line {
    my ($cv, $x0, $y0, $x1, $y1, $w, $c) = @_;
    my ($dx, $dy) = ($x1 - $x0, $y1 - $y0);
    my $len = sqrt($dx * $dx + $dy * $dy) || 1;
    my ($nx, $ny) = (-$dy / $len * $w / 2, $dx / $len * $w / 2);
    polygon($cv, [$x0 + $nx, $y0 + $ny, $x1 + $nx, $y1 + $ny, $x1 - $nx, $y1 - $ny, $x0 - $nx, $y0 - $ny], $c);
}

# tiles: cells= N cells side by side (default 1), each a rounded box (radius=, shape=oval
# for an ellipse) inset= pixels from the cell's edge in its colour of colours=RRGGBB[AA],...
# (taken in turn), edged edge= pixels wide (default 1) in borders=... when given;
# stroke=W paints only a band W wide along the inside (a hollow frame); glow=1 fades the
# colour out from the middle. strip=RRGGBBAA:H darkens the cell's foot H high (a name
# row); labels=A,B,... (one per cell, empty for none) in the outline font, size=, ink= or
# inks=... per cell, shadow=.
sub draw_tiles {
    my ($cv, $o) = @_;
    my $n = $o->{cells} // 1;
    die "tiles: width $cv->{w} is not $n cells\n" if $cv->{w} % $n;
    my $cw = $cv->{w} / $n;
    my @colours = split /,/, ($o->{colours} // '3A86D0');
    my @borders = split /,/, ($o->{borders} // '');
    my @labels = defined $o->{labels} ? split(/,/, $o->{labels}, -1) : ();
    my @inks = split /,/, ($o->{inks} // $o->{ink} // 'FFFFFF');
    my ($strip, $strip_h) = ($o->{strip} // '') =~ /^([0-9A-Fa-f]{6,8}):(\d+)$/;
    my ($inset, $edge) = ($o->{inset} // 0, $o->{edge} // 1);
    for my $i (0 .. $n - 1) {
        my ($x, $y, $w, $h) = ($i * $cw + $inset, $inset, $cw - 2 * $inset, $cv->{h} - 2 * $inset);
        $cv->{clip} = [$i * $cw, 0, ($i + 1) * $cw, $cv->{h}];
        my $c = hex_colour($colours[$i % @colours]);
        my $oval = ($o->{shape} // 'box') eq 'oval';
        my $r = $o->{radius} // 6;
        my $shape = sub { my ($l, $t, $sw, $sh, $rad, @rest) = @_;
                          $oval ? oval($cv, $l, $t, $sw, $sh, @rest) : round_box($cv, $l, $t, $sw, $sh, $rad, @rest); };
        my $paint = sub { $shape->(@_[0 .. 3], $r, @_[4 .. $#_]) };
        my $border = @borders ? hex_colour($borders[$i % @borders]) : undef;
        if ($o->{glow}) {
            # Rings from the edge inwards, each adding a little: brightest in the middle.
            my $steps = int(($w < $h ? $w : $h) / 4) || 1;
            my $ring = [@$c[0 .. 2], int($c->[3] / $steps * 2.2 + 0.5)];
            for my $k (0 .. $steps - 1) {
                my ($dx, $dy) = ($w / 2 * $k / $steps, $h / 2 * $k / $steps);
                $paint->($x + $dx, $y + $dy, $w - 2 * $dx, $h - 2 * $dy, $ring);
            }
        } elsif ($border && !$o->{stroke}) {
            $paint->($x, $y, $w, $h, $border);
            $shape->($x + $edge, $y + $edge, $w - 2 * $edge, $h - 2 * $edge, $r > $edge ? $r - $edge : 0, $c);
        } else {
            $paint->($x, $y, $w, $h, $c, $o->{stroke});
        }
        if ($strip) {
            my $sc = hex_colour($strip);
            # Only where the tile is: the foot band keeps the rounded corners.
            for my $py ($cv->{h} - $inset - $strip_h .. $cv->{h} - $inset - 1) {
                for my $px ($x .. $x + $w - 1) {
                    my $p = get($cv, $px, $py);
                    next unless $p->[3];
                    my $a = $sc->[3] / 255;
                    put($cv, $px, $py, [(map { int($sc->[$_] * $a + $p->[$_] * (1 - $a) + 0.5) } 0 .. 2), $p->[3]]);
                }
            }
        }
        my $text = $labels[$i];
        if (defined $text && length $text) {
            my $ink = hex_colour($inks[$i % @inks]);
            my $size = $o->{size} // 12;
            outline_text($cv, $i * $cw + 1, 1, $cw, $cv->{h}, $text, hex_colour($o->{shadow}), $size) if $o->{shadow};
            outline_text($cv, $i * $cw, 0, $cw, $cv->{h}, $text, $ink, $size);
        }
    }
    delete $cv->{clip};
}

# ------------------------------------------------------------------ playing cards

# The four suits as tests in a unit box (u right, v down, 0..1).
my %suit_inside = (
    diamond => sub { abs($_[0] - 0.5) / 0.4 + abs($_[1] - 0.5) / 0.5 <= 1 },
    heart => sub {
        my ($u, $v) = @_;
        return 1 if ($u - 0.285) ** 2 + ($v - 0.32) ** 2 <= 0.0625 || ($u - 0.715) ** 2 + ($v - 0.32) ** 2 <= 0.0625;
        return $v >= 0.32 && $v <= 0.96 && abs($u - 0.5) <= 0.465 * (0.96 - $v) / 0.64;
    },
    spade => sub {
        my ($u, $v) = @_;
        return 1 if ($u - 0.29) ** 2 + ($v - 0.56) ** 2 <= 0.0529 || ($u - 0.71) ** 2 + ($v - 0.56) ** 2 <= 0.0529;
        return 1 if $v >= 0.02 && $v <= 0.56 && abs($u - 0.5) <= 0.44 * ($v - 0.02) / 0.54;
        return $v >= 0.6 && $v <= 0.98 && abs($u - 0.5) <= 0.05 + 0.17 * ($v - 0.6) / 0.38;
    },
    club => sub {
        my ($u, $v) = @_;
        for my $c ([0.5, 0.26], [0.26, 0.58], [0.74, 0.58]) {
            return 1 if ($u - $c->[0]) ** 2 + ($v - $c->[1]) ** 2 <= 0.0529;
        }
        return 1 if ($u - 0.5) ** 2 + ($v - 0.52) ** 2 <= 0.018;
        return $v >= 0.6 && $v <= 0.98 && abs($u - 0.5) <= 0.05 + 0.17 * ($v - 0.6) / 0.38;
    },
);

sub suit_sign {
    my ($cv, $x, $y, $w, $h, $suit, $c) = @_;
    my $inside = $suit_inside{$suit} or die "unknown suit '$suit'\n";
    fill_region($cv, $x, $y, $w, $h, sub { $inside->(($_[0] - $x) / $w, ($_[1] - $y) / $h) }, $c);
}

# Pip centres of the number cards in the middle field, as (column 0..2, row 0..1).
my %pips = (
    2 => [[1, 0], [1, 1]], 3 => [[1, 0], [1, 0.5], [1, 1]],
    4 => [[0, 0], [2, 0], [0, 1], [2, 1]], 5 => [[0, 0], [2, 0], [1, 0.5], [0, 1], [2, 1]],
    6 => [[0, 0], [2, 0], [0, 0.5], [2, 0.5], [0, 1], [2, 1]],
    7 => [[0, 0], [2, 0], [1, 0.25], [0, 0.5], [2, 0.5], [0, 1], [2, 1]],
    8 => [[0, 0], [2, 0], [1, 0.25], [0, 0.5], [2, 0.5], [1, 0.75], [0, 1], [2, 1]],
    9 => [(map { ([0, $_ / 3], [2, $_ / 3]) } 0 .. 3), [1, 0.5]],
    10 => [(map { ([0, $_ / 3], [2, $_ / 3]) } 0 .. 3), [1, 1 / 6], [1, 5 / 6]],
);

# Text in the outline font, a second time one pixel right for a bolder stroke.
sub bold_text {
    my ($cv, $x, $y, $w, $h, $str, $c, $size) = @_;
    outline_text($cv, $x + $_, $y, $w, $h, $str, $c, $size) for 0, 1;
}

# One face-up card in the box: rank and suit in the top-left and bottom-right corners,
# pips (2-10), a big sign (ace) or a framed letter (J, Q, K) in the middle.
sub card_face {
    my ($cv, $x, $y, $w, $h, $rank, $suit, $o) = @_;
    my $c = $suit eq 'diamond' || $suit eq 'heart' ? hex_colour($o->{red}, [200, 24, 24, 255]) : hex_colour($o->{black}, [24, 24, 24, 255]);
    my $label = (qw(A 2 3 4 5 6 7 8 9 10 J Q K))[$rank - 1];
    my $cs = int($w * 0.17);
    my $iw = int($w * 0.28);
    bold_text($cv, $x + 1, $y + 2, $iw, int($h * 0.2), $label, $c, int($h * 0.18));
    suit_sign($cv, $x + int(($iw - $cs) / 2) + 1, $y + int($h * 0.22), $cs, $cs, $suit, $c);
    bold_text($cv, $x + $w - $iw - 2, $y + $h - int($h * 0.2) - 2, $iw, int($h * 0.2), $label, $c, int($h * 0.18));
    suit_sign($cv, $x + $w - $iw - 2 + int(($iw - $cs) / 2) + 1, $y + $h - int($h * 0.22) - $cs, $cs, $cs, $suit, $c);
    # The middle field between the corner columns.
    my ($fl, $ft, $fw, $fh) = ($x + $iw, $y + int($h * 0.1), $w - 2 * $iw, $h - 2 * int($h * 0.1));
    if ($rank == 1) {
        my $s = int($fw * 0.9);
        suit_sign($cv, $fl + int(($fw - $s) / 2), $y + int(($h - $s) / 2), $s, $s, $suit, $c);
    } elsif ($rank <= 10) {
        my $s = int($fw * 0.42);
        for my $p (@{$pips{$rank}}) {
            my ($px, $py) = ($fl + $p->[0] * ($fw - $s) / 2, $ft + $p->[1] * ($fh - $s));
            suit_sign($cv, $px, $py, $s, $s, $suit, $c);
        }
    } else {
        round_box($cv, $fl, $ft, $fw, $fh, 3, lighter($c, 0.85));
        round_box($cv, $fl, $ft, $fw, $fh, 3, $c, 1);
        bold_text($cv, $fl, $ft + int($fh * 0.12), $fw, int($fh * 0.5), $label, $c, int($fh * 0.45));
        my $s = int($fw * 0.45);
        suit_sign($cv, $fl + int(($fw - $s) / 2), $ft + int($fh * 0.62), $s, $s, $suit, $c);
    }
}

# A joker: JOKER down the left corner, the sign's two characters down the middle.
sub card_joker {
    my ($cv, $x, $y, $w, $h, $big, $o) = @_;
    my $c = $big ? hex_colour($o->{red}, [200, 24, 24, 255]) : hex_colour($o->{black}, [24, 24, 24, 255]);
    my $ls = int($h * 0.12);
    outline_text($cv, $x + 2, $y + 3 + $_ * $ls, int($w * 0.22), $ls, substr('JOKER', $_, 1), $c, $ls) for 0 .. 4;
    my $s = int($h * 0.3);
    round_box($cv, $x + int($w * 0.26), $y + int($h * 0.1), int($w * 0.64), int($h * 0.8), 4, lighter($c, 0.88));
    bold_text($cv, $x + int($w * 0.26), $y + int($h * 0.15), int($w * 0.64), $s + 4, $big ? "\x{5927}" : "\x{5C0F}", $c, $s);
    bold_text($cv, $x + int($w * 0.26), $y + int($h * 0.5), int($w * 0.64), $s + 4, "\x{738B}", $c, $s);
}

# The back: a lattice in back= inside a white line.
sub card_back {
    my ($cv, $x, $y, $w, $h, $o) = @_;
    my $back = hex_colour($o->{back}, [32, 72, 150, 255]);
    round_box($cv, $x + 1, $y + 1, $w - 2, $h - 2, 3, $back);
    round_box($cv, $x + 4, $y + 4, $w - 8, $h - 8, 3, [255, 255, 255, 255], 1);
    my $line = lighter($back, 0.3);
    for my $py ($y + 6 .. $y + $h - 7) {
        for my $px ($x + 6 .. $x + $w - 7) {
            my ($u, $v) = (($px - $x + $py - $y) % 8, ($px - $x - $py + $y + 800) % 8);
            put($cv, $px, $py, $line) if $u == 0 || $v == 0;
        }
    }
    oval($cv, $x + int($w / 2) - 12, $y + int($h / 2) - 12, 24, 24, lighter($back, 0.15));
    oval($cv, $x + int($w / 2) - 12, $y + int($h / 2) - 12, 24, 24, [255, 255, 255, 255], 1.5);
}

# cards: the card sheet, 13 columns by 5 rows of cell=WxH: rows 0-3 the suits of
# suits=diamond,club,heart,spade, column = rank - 1 (A 2 .. 10 J Q K); row 4: small joker,
# big joker, back (back=), the rest transparent. Each card is white (face=) with a grey
# edge (edge=), its corners rounded by 3 through the alpha; red= and black= ink the suits.
sub draw_cards {
    my ($cv, $o) = @_;
    my ($cw, $ch) = ($o->{cell} // '') =~ /^(\d+)x(\d+)$/ or die "cards needs cell=WxH\n";
    die "cards: $cv->{w} x $cv->{h} is not 13 x 5 cells of $cw x $ch\n" unless $cv->{w} == 13 * $cw && $cv->{h} == 5 * $ch;
    my @suits = split /,/, ($o->{suits} // 'diamond,club,heart,spade');
    die "cards needs four suits\n" unless @suits == 4;
    my $blank = sub {
        my ($x, $y) = @_;
        round_box($cv, $x, $y, $cw, $ch, 3, hex_colour($o->{edge}, [120, 120, 120, 255]));
        round_box($cv, $x + 1, $y + 1, $cw - 2, $ch - 2, 2.5, hex_colour($o->{face}, [255, 255, 255, 255]));
    };
    for my $row (0 .. 4) {
        for my $col (0 .. 12) {
            my ($x, $y) = ($col * $cw, $row * $ch);
            $cv->{clip} = [$x, $y, $x + $cw, $y + $ch];
            if ($row < 4) {
                $blank->($x, $y);
                card_face($cv, $x, $y, $cw, $ch, $col + 1, $suits[$row], $o);
            } elsif ($col < 2) {
                $blank->($x, $y);
                card_joker($cv, $x, $y, $cw, $ch, $col == 1, $o);
            } elsif ($col == 2) {
                round_box($cv, $x, $y, $cw, $ch, 3, hex_colour($o->{edge}, [120, 120, 120, 255]));
                card_back($cv, $x, $y, $cw, $ch, $o);
            }
        }
    }
    delete $cv->{clip};
}

# ------------------------------------------------------------------ game items

# The items' drawings in a 100 x 100 box, painted in order:
#   [box => x, y, w, h, radius, colour]      [oval => x, y, w, h, colour]
#   [ring => x, y, w, h, width, colour]      [frame => x, y, w, h, radius, width, colour]
#   [poly => colour, x0, y0, x1, y1, ...]    [line => x0, y0, x1, y1, width, colour]
#   [star => cx, cy, r, colour]              [text => x, y, w, h, TEXT, colour] (5 x 7 font)
sub ware_card {
    my ($card, @more) = @_;
    return ([box => 6, 18, 88, 64, 8, $card], [frame => 10, 22, 80, 56, 6, 2, 'FFFFFFA0'], @more);
}

sub ware_gem_card {
    my ($card, $gem) = @_;
    return ware_card($card, [poly => $gem, 30, 40, 40, 28, 60, 28, 70, 40, 50, 70],
                     [poly => 'FFFFFFC0', 38, 40, 44, 31, 50, 40], [line => 30, 40, 70, 40, 1.5, '00000060']);
}

my %ware_art = (
    car => [[box => 6, 48, 88, 24, 8, 'D03030'], [poly => 'D03030', 22, 50, 34, 28, 66, 28, 80, 50],
            [poly => 'BFE4FF', 29, 48, 38, 33, 48, 33, 48, 48], [poly => 'BFE4FF', 53, 48, 53, 33, 63, 33, 73, 48],
            [box => 86, 54, 8, 7, 2, 'FFE060'], [oval => 16, 60, 24, 24, '202020'], [oval => 23, 67, 10, 10, 'C0C0C0'],
            [oval => 60, 60, 24, 24, '202020'], [oval => 67, 67, 10, 10, 'C0C0C0']],
    egg => [[line => 20, 34, 10, 14, 4, '6A9A40'], [line => 80, 34, 90, 14, 4, '6A9A40'], [line => 50, 10, 50, 0, 4, '6A9A40'],
            [oval => 22, 14, 56, 78, 'B8B888'], [oval => 30, 24, 16, 22, 'E4E4C4'], [oval => 52, 56, 10, 8, '7A7A40'],
            [oval => 36, 68, 8, 6, '7A7A40'], [oval => 58, 76, 6, 5, '7A7A40']],
    clap => [[line => 14, 22, 4, 10, 4, 'F0A020'], [line => 86, 22, 96, 10, 4, 'F0A020'], [line => 50, 10, 50, 0, 4, 'F0A020'],
             [oval => 8, 50, 16, 26, 'F4C89A'], [oval => 76, 50, 16, 26, 'E0AA78'],
             [poly => 'F4C89A', 16, 88, 20, 34, 30, 18, 40, 14, 48, 20, 48, 88],
             [poly => 'E0AA78', 84, 88, 80, 34, 70, 18, 60, 14, 52, 20, 52, 88],
             [line => 31, 22, 31, 44, 1.5, 'C08858'], [line => 40, 18, 40, 44, 1.5, 'C08858'],
             [line => 69, 22, 69, 44, 1.5, 'A07040'], [line => 60, 18, 60, 44, 1.5, 'A07040'],
             [box => 14, 84, 36, 12, 3, '3A86D0'], [box => 50, 84, 36, 12, 3, '2E6AB0']],
    kiss => [[oval => 12, 30, 42, 32, 'E0205A'], [oval => 46, 30, 42, 32, 'E0205A'], [oval => 16, 42, 68, 40, 'E0205A'],
             [line => 18, 57, 82, 57, 3, '8A1030'], [oval => 30, 62, 16, 8, 'FF90B0']],
    beer => [[ring => 56, 40, 32, 34, 8, 'C89010'], [box => 20, 30, 48, 62, 6, 'F0B020'], [box => 24, 40, 6, 44, 3, 'FFD870'],
             [oval => 16, 16, 26, 24, 'FFFFFF'], [oval => 34, 10, 28, 26, 'FFFFFF'], [oval => 52, 16, 22, 24, 'FFFFFF'],
             [box => 18, 26, 52, 10, 5, 'FFFFFF'], [oval => 40, 54, 7, 7, 'FFE8A0'], [oval => 52, 70, 6, 6, 'FFE8A0']],
    cake => [[box => 12, 58, 76, 32, 6, 'A0602A'], [box => 12, 52, 76, 12, 6, 'F8C8D8'], [box => 24, 32, 52, 26, 6, 'C07840'],
             [box => 24, 28, 52, 10, 5, 'FFFFFF'], [box => 47, 12, 6, 18, 2, '3A86D0'], [oval => 45, 0, 10, 14, 'FFA020'],
             [oval => 22, 70, 8, 8, 'E03050'], [oval => 46, 70, 8, 8, 'E03050'], [oval => 70, 70, 8, 8, 'E03050']],
    ring => [[ring => 22, 38, 56, 56, 8, 'E0B030'], [poly => '7FD4FF', 34, 30, 43, 16, 57, 16, 66, 30, 50, 48],
             [poly => 'FFFFFF', 42, 20, 49, 20, 45, 29], [star => 80, 16, 8, 'FFF0A0']],
    beat => [[line => 28, 88, 60, 34, 10, '8A5A2A'], [line => 38, 18, 80, 42, 20, '7A8290'], [line => 38, 18, 48, 24, 20, '9AA2B0'],
             [star => 18, 22, 12, 'F0C020'], [star => 84, 74, 10, 'F0C020']],
    bomb => [[oval => 12, 30, 64, 64, '2A2A2A'], [oval => 24, 42, 16, 12, '707070'], [box => 48, 24, 16, 14, 3, '4A4A4A'],
             [line => 58, 26, 72, 12, 4, 'A07040'], [star => 76, 10, 12, 'FFA020'], [star => 76, 10, 6, 'FFF080']],
    smoke => [[oval => 70, 34, 14, 14, 'B0B0B0B0'], [oval => 76, 18, 16, 14, 'C0C0C0A0'], [oval => 68, 2, 18, 14, 'D0D0D090'],
              [box => 6, 56, 70, 14, 3, 'FFFFFF'], [box => 6, 56, 22, 14, 3, 'E0A050'], [box => 72, 56, 12, 14, 2, 'E04020'],
              [box => 80, 56, 6, 14, 2, '909090'], [frame => 6, 56, 80, 14, 3, 1.5, '00000050']],
    villa => [[box => 64, 18, 9, 22, 1, 'A03020'], [box => 18, 46, 64, 46, 2, 'F0E0C0'], [poly => 'C04030', 8, 50, 50, 12, 92, 50],
              [box => 43, 66, 14, 26, 2, '8A5A2A'], [box => 24, 56, 13, 13, 1, '7FC8FF'], [box => 63, 56, 13, 13, 1, '7FC8FF'],
              [frame => 18, 46, 64, 46, 2, 1.5, 'A08060']],
    brick => [[poly => 'D0603A', 8, 48, 30, 30, 94, 30, 72, 48], [poly => '8A3418', 72, 48, 94, 30, 94, 62, 72, 80],
              [box => 8, 48, 64, 32, 1, 'B84A2A'], [line => 9, 64, 71, 64, 2, 'E8C8A8'], [line => 40, 49, 40, 63, 2, 'E8C8A8'],
              [line => 24, 65, 24, 79, 2, 'E8C8A8'], [line => 56, 65, 56, 79, 2, 'E8C8A8']],
    flower => [[line => 50, 48, 50, 96, 5, '3A9A40'], [oval => 50, 64, 26, 11, '4AB050'], [oval => 24, 74, 26, 11, '4AB050'],
               [oval => 37, 4, 26, 26, 'E8306A'], [oval => 52, 15, 26, 26, 'E8306A'], [oval => 46, 33, 26, 26, 'E8306A'],
               [oval => 28, 33, 26, 26, 'E8306A'], [oval => 22, 15, 26, 26, 'E8306A'], [oval => 40, 23, 20, 20, 'FFD040']],
    two_score_card => [ware_card('3A86D0', [text => 14, 30, 72, 40, 'x2', 'FFFFFF'])],
    four_score_card => [ware_card('8A4AC0', [text => 14, 30, 72, 40, 'x4', 'FFFFFF'])],
    score_clear => [ware_card('3AA050', [text => 14, 30, 72, 40, '-0', 'FFFFFF'])],
    escape_clear => [ware_card('E07020', [text => 12, 30, 40, 40, '0', 'FFFFFF'],
                               [poly => 'FFFFFF', 50, 44, 68, 44, 68, 34, 86, 50, 68, 66, 68, 56, 50, 56])],
    trumpet => [[box => 6, 42, 10, 16, 2, 'C09020'], [poly => 'E8B830', 14, 44, 46, 44, 82, 22, 82, 78, 46, 56, 14, 56],
                [box => 78, 20, 9, 60, 3, 'C09020'], [line => 20, 50, 78, 50, 2, 'FFE890']],
    typhon => [[box => 2, 36, 10, 28, 2, 'A02020'], [box => 30, 58, 10, 20, 2, 'A02020'],
               [poly => 'D83030', 10, 40, 40, 40, 86, 6, 86, 94, 40, 60, 10, 60], [box => 82, 4, 12, 92, 4, 'A02020'],
               [line => 16, 50, 80, 50, 2, 'FF9090']],
    guardkick_card => [ware_card('5A6A80', [poly => 'E8E8E8', 50, 24, 72, 32, 70, 54, 50, 74, 30, 54, 28, 32],
                                 [poly => '3A86D0', 50, 31, 65, 37, 63, 53, 50, 67, 37, 53, 35, 37])],
    possess => [[line => 50, 88, 50, 100, 3, 'D02020'], [box => 28, 6, 44, 84, 3, 'F0D040'], [frame => 32, 10, 36, 76, 2, 2, 'D02020'],
                [line => 50, 18, 50, 78, 3, 'D02020'], [line => 38, 32, 62, 32, 3, 'D02020'], [line => 38, 52, 62, 52, 3, 'D02020'],
                [ring => 40, 58, 20, 16, 3, 'D02020']],
    bluering_card => [ware_gem_card('1E3A6A', '4A9AFF')],
    yellowring_card => [ware_gem_card('6A5010', 'FFD030')],
    whitering_card => [ware_gem_card('5A6A7A', 'F4F8FF')],
    redring_card => [ware_gem_card('6A1A1A', 'FF4040')],
    viproom_card => [ware_card('2A2A2A', [text => 10, 34, 80, 30, 'VIP', 'F0C040'])],
);

# Paints an item's drawing into the box x, y, s x s.
sub ware_drawing {
    my ($cv, $x, $y, $s, $item) = @_;
    my $parts = $ware_art{$item} or die "no drawing of item '$item'\n";
    my $k = $s / 100;
    my $at = sub { my @v = @_; return map { $_ % 2 ? $y + $v[$_] * $k : $x + $v[$_] * $k } 0 .. $#v; };
    for my $p (@$parts) {
        my ($kind, @a) = @$p;
        if ($kind eq 'box') {
            round_box($cv, $at->(@a[0, 1]), $a[2] * $k, $a[3] * $k, $a[4] * $k, hex_colour($a[5]));
        } elsif ($kind eq 'oval') {
            oval($cv, $at->(@a[0, 1]), $a[2] * $k, $a[3] * $k, hex_colour($a[4]));
        } elsif ($kind eq 'ring') {
            oval($cv, $at->(@a[0, 1]), $a[2] * $k, $a[3] * $k, hex_colour($a[5]), $a[4] * $k);
        } elsif ($kind eq 'frame') {
            round_box($cv, $at->(@a[0, 1]), $a[2] * $k, $a[3] * $k, $a[4] * $k, hex_colour($a[6]), $a[5] * $k > 1 ? $a[5] * $k : 1);
        } elsif ($kind eq 'poly') {
            my ($c, @xy) = @a;
            polygon($cv, [$at->(@xy)], hex_colour($c));
        } elsif ($kind eq 'line') {
            my $w = $a[4] * $k;
            thick_line($cv, $at->(@a[0 .. 3]), $w > 1 ? $w : 1, hex_colour($a[5]));
        } elsif ($kind eq 'star') {
            my ($cx, $cy) = $at->(@a[0, 1]);
            my $r = $a[2] * $k;
            my @xy = map { my $q = $_ * 3.14159265358979 / 5; my $d = $_ % 2 ? $r * 0.45 : $r;
                           ($cx + $d * sin($q), $cy - $d * cos($q)) } 0 .. 9;
            polygon($cv, \@xy, hex_colour($a[3]));
        } elsif ($kind eq 'text') {
            my ($tx, $ty) = $at->(@a[0, 1]);
            my ($tw, $th) = ($a[2] * $k, $a[3] * $k);
            my $scale = int($th / 7) || 1;
            $scale-- while $scale > 1 && length($a[4]) * 6 * $scale - $scale > $tw;
            text($cv, int($tx), int($ty), int($tw), int($th), $a[4], hex_colour($a[5]), $scale);
        } else {
            die "unknown drawing part '$kind'\n";
        }
    }
}

# ware: a game item's picture, item= naming its drawing (car, egg, ... viproom_card).
# A picture three times as wide as high is the item bar's icon: three square frames,
# normal, pressed (darker, the drawing a pixel lower right) and hover (lit, an orange
# edge). Any other size is the large picture: the drawing on a light tile with label= (the
# item's name) in the outline font below it (size=, ink=).
sub draw_ware {
    my ($cv, $o) = @_;
    my $item = $o->{item} // die "ware needs item=\n";
    my ($w, $h) = ($cv->{w}, $cv->{h});
    if ($w == 3 * $h) {
        my @looks = ([[240, 246, 252, 255], [150, 180, 214, 255], 0], [[198, 214, 234, 255], [110, 140, 180, 255], 1],
                     [[255, 248, 226, 255], [240, 150, 30, 255], 0]);
        for my $f (0 .. 2) {
            my ($face, $edge, $shift) = @{$looks[$f]};
            my $x = $f * $h;
            $cv->{clip} = [$x, 0, $x + $h, $h];
            round_box($cv, $x, 0, $h, $h, int($h / 6), $edge);
            round_box($cv, $x + 1, 1, $h - 2, $h - 2, int($h / 6) - 1, $face);
            my $inset = int($h / 10) || 1;
            ware_drawing($cv, $x + $inset + $shift, $inset + $shift, $h - 2 * $inset, $item);
        }
        delete $cv->{clip};
        return;
    }
    my $label_h = defined $o->{label} ? int($h * 0.2) : 0;
    round_box($cv, 0, 0, $w, $h, int($w / 12), [150, 180, 214, 255]);
    round_box($cv, 1, 1, $w - 2, $h - 2, int($w / 12) - 1, [244, 249, 254, 255]);
    my $s = ($w < $h - $label_h ? $w : $h - $label_h) - int($w / 10);
    ware_drawing($cv, int(($w - $s) / 2), int(($h - $label_h - $s) / 2) + 2, $s, $item);
    outline_text($cv, 0, $h - $label_h - 2, $w, $label_h, $o->{label}, hex_colour($o->{ink}, [18, 64, 110, 255]), $o->{size} // 14)
        if $label_h;
}

# ------------------------------------------------------------------ table folders

# What the room draws on a table cell: the face control's seated figure (76 x 129 at
# Point_P), the chair's hit box (52 x 52 at Point_Chair), a name row, the lobby's ready
# mark (24 x 24) and locker (20 x 24), and the table number's plaque (TABLE_NUMBER_BK).
use constant { FACE_W => 76, FACE_H => 129, CHAIR => 52, NAME_H => 14, READY => 24,
               LOCK_W => 20, LOCK_H => 24, ID_W => 60, ID_H => 18, BADGE => 24 };

# A seat whose figure's top-left is (fx, fy): the chair under the figure's body, the ready
# mark beside its head (inside its own figure, which is drawn before it), the name row
# under the figure unless given; side is where the seat is, dir the way it faces (0 up,
# 1 right, 2 down, 3 left).
sub seat {
    my ($fx, $fy, $side, $dir, $name) = @_;
    return { face => [$fx, $fy], chair => [$fx + (FACE_W - CHAIR) / 2, $fy + FACE_H - 8 - CHAIR],
             ready => [$fx + FACE_W - READY, $fy + 4], side => $side, dir => $dir, style => 0,
             name => $name // [$fx, $fy + FACE_H + 1, $fx + FACE_W, $fy + FACE_H + 1 + NAME_H] };
}

# Where everything of a table cell goes, from cell=WxH and chairs= (layout= picks the
# arrangement; the default follows the chair count). Every item lies inside the cell, no
# chair boxes overlap, and no name or ready mark lies under a figure drawn after it
# (the grid draws chair by chair: figure, ready mark, name).
#   pair     two seats facing each other across a table, the number above it
#   cross    four seats around a round table; number and locker in the free corners
#   banquet  a long table, half the seats along each side; number at its left end
#   machine  one seat at a cabinet with the enter button (enter=WxH) below it
sub table_layout {
    my ($o) = @_;
    my ($w, $h) = ($o->{cell} // '') =~ /^(\d+)x(\d+)$/ or die "a table needs cell=WxH\n";
    my $n = $o->{chairs} // die "a table needs chairs=\n";
    my $kind = $o->{layout} // ($n == 1 ? 'machine' : $n == 2 ? 'pair' : $n == 4 ? 'cross' : 'banquet');
    my %L = (w => $w, h => $h, kind => $kind, seats => []);
    my $fits = sub { die "cell $w x $h is too small for the $kind layout of $n chairs\n" unless $_[0] };
    if ($kind eq 'pair') {
        $fits->($n == 2 && $w >= 2 * FACE_W + ID_W + 8 && $h >= FACE_H + NAME_H + 8);
        my $right = $w - 3 - FACE_W;
        push @{$L{seats}}, seat(3, 3, 'left', 1), seat($right, 3, 'right', 3);
        my $cy = 3 + FACE_H - 8 - CHAIR / 2;
        # The table reaches 10 pixels over each chair.
        my ($tl, $tr) = (3 + (FACE_W + CHAIR) / 2 - 10, $right + (FACE_W - CHAIR) / 2 + 10);
        $L{table} = ['box', $tl, $cy - 35, $tr - $tl, 70];
        my $mid = int($w / 2);
        @L{qw(id lock badge)} = ([$mid - ID_W / 2, 4], [$mid - LOCK_W - 2, $cy - 35 + 2], [$mid + 2, $cy - 35 + 2]);
    } elsif ($kind eq 'cross') {
        my $bottom = $h - 2 - NAME_H - FACE_H;
        $fits->($n == 4 && $w >= 3 * (FACE_W - 4) && $bottom >= FACE_H + 1 + NAME_H);
        my $cx = int($w / 2);
        # Names of the middle column are narrower than the figures so the side ones clear them.
        my $mid_name = sub { [$cx - 34, $_[0], $cx + 34, $_[0] + NAME_H] };
        my $ty = int((FACE_H - 8 + $bottom + FACE_H - 8 - CHAIR) / 2);
        my $side = $ty - (FACE_H - 8 - CHAIR / 2);
        push @{$L{seats}}, seat($cx - FACE_W / 2, 0, 'top', 2, $mid_name->(FACE_H + 1)),
            seat($w - FACE_W, $side, 'right', 3, [$w - 72, $side + FACE_H + 1, $w, $side + FACE_H + 1 + NAME_H]),
            seat($cx - FACE_W / 2, $bottom, 'bottom', 0, $mid_name->($bottom + FACE_H + 1)),
            seat(0, $side, 'left', 1, [0, $side + FACE_H + 1, 72, $side + FACE_H + 1 + NAME_H]);
        $L{table} = ['oval', $cx - 56, $ty - 56, 112, 112];
        @L{qw(id lock badge)} = ([$w - ID_W - 4, 6], [8, 8], [8 + LOCK_W + 8, 8]);
    } elsif ($kind eq 'banquet') {
        my $across = int(($n + 1) / 2);
        my $left = $w - $across * FACE_W;
        my $bottom = $h - 2 - NAME_H - FACE_H;
        $fits->($n > 2 && $left >= ID_W + 2 && $bottom >= FACE_H + 1 + NAME_H);
        # Clockwise: along the top from the left, back along the bottom from the right.
        push @{$L{seats}}, seat($left + $_ * FACE_W, 0, 'top', 2) for 0 .. $across - 1;
        push @{$L{seats}}, seat($left + $_ * FACE_W, $bottom, 'bottom', 0) for reverse 0 .. $n - $across - 1;
        my ($top_edge, $bottom_edge) = (FACE_H - 8 - 12, $bottom + FACE_H - 8 - CHAIR + 12);
        my $ty = int(($top_edge + $bottom_edge) / 2);
        $L{table} = ['box', 8, $top_edge, $w - 16, $bottom_edge - $top_edge];
        my $end = int($left / 2);
        @L{qw(id lock badge)} = ([$end - ID_W / 2, $ty - ID_H / 2], [$end - LOCK_W / 2, $ty + ID_H / 2 + 6],
                                 [$end - BADGE / 2, $ty - ID_H / 2 - 6 - BADGE]);
    } elsif ($kind eq 'machine') {
        my ($ew, $eh) = ($o->{enter} // '') =~ /^(\d+)x(\d+)$/ or die "the machine layout needs enter=WxH\n";
        $fits->($n == 1 && $w >= $ew + 2 * ID_W && $h >= FACE_H + $eh + 24);
        my $cx = int($w / 2);
        push @{$L{seats}}, seat($cx - FACE_W / 2, 8, 'bottom', 0);
        $L{table} = ['machine', $cx - 70, 8, 140, FACE_H + 16];
        $L{enter} = [$cx - int($ew / 2), $h - $eh - 8];
        @L{qw(id lock badge)} = ([6, 6], [$w - LOCK_W - 6, 6], [$w - BADGE - 6, 6 + LOCK_H + 6]);
    } else {
        die "unknown table layout '$kind'\n";
    }
    die "layout $kind places " . scalar(@{$L{seats}}) . " of $n chairs\n" unless @{$L{seats}} == $n;
    return \%L;
}

# A chair seen from above in its 52 x 52 box: the backrest on the side away from the table.
sub draw_seat_chair {
    my ($cv, $x, $y, $side, $o) = @_;
    my $wood = hex_colour($o->{wood}, [122, 74, 30, 255]);
    my $cushion = hex_colour($o->{seat}, [230, 126, 34, 255]);
    my %back = (top => [$x + 6, $y + 2, 40, 11], bottom => [$x + 6, $y + 39, 40, 11],
                left => [$x + 2, $y + 6, 11, 40], right => [$x + 39, $y + 6, 11, 40]);
    my $b = $back{$side} // die "no chair side '$side'\n";
    round_box($cv, $x + 8, $y + 8, 36, 36, 6, darker($cushion, 0.35));
    round_box($cv, $x + 9, $y + 9, 34, 34, 5, $cushion);
    round_box($cv, $x + 13, $y + 13, 26, 26, 4, lighter($cushion, 0.25));
    round_box($cv, @$b, 4, $wood);
    round_box($cv, $b->[0] + 2, $b->[1] + 2, $b->[2] - 4, $b->[3] - 4, 3, lighter($wood, 0.25));
}

# chair (Chair.png): one chair as the tables show them.
sub draw_chair {
    my ($cv, $o) = @_;
    draw_seat_chair($cv, int(($cv->{w} - CHAIR) / 2), int(($cv->{h} - CHAIR) / 2), 'top', $o);
}

# Cards and chips on the felt of a table in play, around (cx, cy).
sub draw_play {
    my ($cv, $cx, $cy) = @_;
    for my $i (-2 .. 2) {
        my ($x, $y) = ($cx - 5 + $i * 9, $cy - 7 + abs($i) * 2);
        round_box($cv, $x, $y, 11, 15, 2, [40, 40, 40, 120]);
        round_box($cv, $x, $y - 1, 11, 15, 2, [255, 255, 255, 255]);
        fill($cv, $x + 4, $y + 5, 3, 3, $i % 2 ? [200, 30, 30, 255] : [20, 20, 20, 255]);
    }
    oval($cv, $cx - 28, $cy + 10, 10, 10, [241, 196, 15, 255]);
    oval($cv, $cx + 18, $cy + 10, 10, 10, [231, 76, 60, 255]);
}

# The slot cabinet of the machine layout; playing lights its reels.
sub draw_machine {
    my ($cv, $l, $t, $w, $h, $playing, $o) = @_;
    my $body = hex_colour($o->{felt}, [106, 52, 150, 255]);
    round_box($cv, $l, $t, $w, $h, 12, darker($body, 0.4));
    round_box($cv, $l + 3, $t + 3, $w - 6, $h - 6, 10, $body);
    round_box($cv, $l + 12, $t + 10, $w - 24, 22, 6, hex_colour($o->{rim}, [240, 138, 36, 255]));
    text($cv, $l + 12, $t + 10, $w - 24, 22, $o->{marquee} // 'SLOTS', [255, 255, 255, 255], 2);
    round_box($cv, $l + 12, $t + 42, $w - 24, 60, 6, [20, 20, 40, 255]);
    my $rw = int(($w - 24 - 16) / 3);
    for my $i (0 .. 2) {
        my $x = $l + 16 + $i * ($rw + 4);
        round_box($cv, $x, $t + 46, $rw, 52, 4, $playing ? [255, 250, 220, 255] : [200, 200, 210, 255]);
        text($cv, $x, $t + 46, $rw, 52, $playing ? ('7', 'A', '7')[$i] : '7', $playing ? [214, 69, 65, 255] : [120, 120, 130, 255], 3);
    }
    for my $i (0 .. 4) {
        oval($cv, $l + 18 + $i * int(($w - 36 - 8) / 4), $t + 110, 8, 8,
             $playing ? hue_colour($i) : [90, 90, 100, 255]);
    }
}

# table (Table.png): frames= cells of cell=WxH side by side: 0 idle, 1 playing,
# 2 appointment, 3 playing appointment; the seats of the layout (see table_layout), a
# plate under every name row and the table number's plaque. felt=, rim= (the rim of an
# appointment table is orange), seat=, wood= colour it.
sub draw_table {
    my ($cv, $o) = @_;
    my $L = table_layout($o);
    my $frames = $o->{frames} // 4;
    die "table: $cv->{w} x $cv->{h} is not $frames cells of $L->{w} x $L->{h}\n"
        unless $cv->{w} == $frames * $L->{w} && $cv->{h} == $L->{h};
    my $felt = hex_colour($o->{felt}, [39, 125, 82, 255]);
    for my $f (0 .. $frames - 1) {
        my ($ox, $playing, $appointment) = ($f * $L->{w}, $f & 1, $f & 2);
        $cv->{clip} = [$ox, 0, $ox + $L->{w}, $L->{h}];
        my ($shape, $l, $t, $w, $h) = @{$L->{table}};
        $l += $ox;
        if ($shape eq 'machine') {
            draw_machine($cv, $l, $t, $w, $h, $playing, $o);
        } else {
            draw_seat_chair($cv, $ox + $_->{chair}[0], $_->{chair}[1], $_->{side}, $o) for @{$L->{seats}};
            my $rim = $appointment ? [240, 138, 36, 255] : hex_colour($o->{rim}, [122, 74, 30, 255]);
            my $top = $playing ? lighter($felt, 0.18) : $felt;
            my $paint = $shape eq 'oval' ? sub { oval($cv, @_[0 .. 3], $_[4]) }
                                         : sub { round_box($cv, @_[0 .. 3], 18, $_[4]) };
            $paint->($l + 1, $t + 3, $w, $h, [0, 0, 0, 70]);
            $paint->($l, $t, $w, $h, darker($rim, 0.3));
            $paint->($l + 1, $t + 1, $w - 2, $h - 2, $rim);
            $paint->($l + 6, $t + 6, $w - 12, $h - 12, darker($top, 0.15));
            $paint->($l + 8, $t + 8, $w - 16, $h - 16, $top);
            draw_play($cv, $l + int($w / 2), $t + int($h / 2)) if $playing;
        }
        # The same switches as the folder's INI: no plates where nothing is written.
        for my $s (($o->{ShowUser} // 1) == 1 ? @{$L->{seats}} : ()) {
            my ($nl, $nt, $nr, $nb) = @{$s->{name}};
            round_box($cv, $ox + $nl, $nt, $nr - $nl, $nb - $nt, 4, [20, 48, 90, 150]);
        }
        if (($o->{ShowTableID} // 1) == 1) {
            round_box($cv, $ox + $L->{id}[0], $L->{id}[1], ID_W, ID_H, 6, [20, 48, 90, 210]);
            round_box($cv, $ox + $L->{id}[0], $L->{id}[1], ID_W, ID_H, 6, [138, 180, 220, 255], 1);
        }
        if ($appointment) {
            my ($bx, $by) = @{$L->{badge}};
            oval($cv, $ox + $bx, $by, BADGE, BADGE, [190, 90, 10, 255]);
            oval($cv, $ox + $bx + 1, $by + 1, BADGE - 2, BADGE - 2, [240, 138, 36, 255]);
            outline_text($cv, $ox + $bx, $by, BADGE, BADGE, $o->{badge} // "\x{7EA6}", [255, 255, 255, 255], 14);
        }
    }
    delete $cv->{clip};
}

# table_ini (TableResource.INI, text): the [Attribute], [Color] and [Position] keys of the
# same layout; the size is one cell. Attribute keys may be given as options by their names
# (ShowEnter=1 ...); name=, member=, master= are the colours.
sub table_ini {
    my ($w, $h, $o) = @_;
    my $L = table_layout($o);
    die "table_ini: size $w x $h is not the cell $L->{w} x $L->{h}\n" unless $w == $L->{w} && $h == $L->{h};
    my $n = scalar @{$L->{seats}};
    my @attributes = ([ShowUser => 1], [ShowChair => 1], [ShowTable => 1], [ShowFocus => 1], [ShowEnter => 0],
                      [CustomUser => 0], [ShowTableID => 1], [RenderImage => 1], [TableItemCount => $o->{frames} // 4],
                      [ChairItemCount => $n], [UserGenreCount => 1], [TableGenreCount => 1], [ChairGenreCount => 1]);
    my $rgb = sub { join ',', @{hex_colour($_[0])}[0 .. 2] };
    my @ini = ('; Generated by tools/assets/make_art.pl; do not edit.', '[Attribute]',
               (map { "$_->[0]=" . ($o->{$_->[0]} // $_->[1]) } @attributes), '',
               '[Color]', 'Color_Name=' . $rgb->($o->{name} // 'FFFFFF'),
               'Color_Member=' . $rgb->($o->{member} // 'FFD24A'), 'Color_Master=' . $rgb->($o->{master} // 'FF6A5A'), '',
               '[Position]', 'Point_Lock=' . join(',', @{$L->{lock}}), 'Point_Enter=' . join(',', @{$L->{enter} // [0, 0]}),
               'Point_TableID=' . join(',', @{$L->{id}}));
    for my $i (1 .. $n) {
        my $s = $L->{seats}[$i - 1];
        push @ini, "Point_Chair$i=" . join(',', @{$s->{chair}}), "Point_P$i=" . join(',', @{$s->{face}}),
            "Rect_Name$i=" . join(',', @{$s->{name}}), "Point_Ready$i=" . join(',', @{$s->{ready}}),
            "DrawStyle$i=$s->{style}", "Dir_P$i=$s->{dir}";
    }
    return join("\r\n", @ini) . "\r\n";
}

# ------------------------------------------------------------------ encoders

sub write_bytes {
    my ($path, $bytes) = @_;
    my $dir = $path =~ m{^(.*)/[^/]+$} ? $1 : '.';
    make_path($dir);
    open(my $fh, '>:raw', $path) or die "$path: $!\n";
    print $fh $bytes;
    close $fh or die "$path: $!\n";
}

sub make_path {
    my ($dir) = @_;
    return if -d $dir;
    make_path($1) if $dir =~ m{^(.+)/[^/]+$};
    mkdir $dir or -d $dir or die "$dir: $!\n";
}

# keyed=1: pixels less than half opaque become magenta, the transparent key of a bitmap.
sub bmp24 {
    my ($cv, $keyed) = @_;
    my ($w, $h) = ($cv->{w}, $cv->{h});
    my $pad = (4 - ($w * 3) % 4) % 4;
    my $pixels = '';
    for my $y (reverse 0 .. $h - 1) {
        for my $x (0 .. $w - 1) {
            my $p = get($cv, $x, $y);
            $p = [255, 0, 255] if $keyed && $p->[3] < 128;
            $pixels .= pack('C3', $p->[2], $p->[1], $p->[0]);
        }
        $pixels .= "\0" x $pad;
    }
    my $info = pack('VVVvvVVVVVV', 40, $w, $h, 1, 24, 0, length $pixels, 2835, 2835, 0, 0);
    return pack('A2VvvV', 'BM', 54 + length $pixels, 0, 0, 54) . $info . $pixels;
}

# One-image icon or cursor file: a 32-bit DIB (height doubled for the AND mask) whose
# magenta pixels are transparent. A cursor's hot spot is hot=X:Y (default 0:0).
sub icon_file {
    my ($cv, $kind, $hot) = @_;
    my ($w, $h) = ($cv->{w}, $cv->{h});
    die "icons are at most 256 x 256\n" if $w > 256 || $h > 256;
    my ($xor, $and) = ('', '');
    my $mask_row = int(($w + 31) / 32) * 4;
    for my $y (reverse 0 .. $h - 1) {
        my @bits = (0) x ($mask_row * 8);
        for my $x (0 .. $w - 1) {
            my $p = get($cv, $x, $y);
            my $clear = $p->[0] == 255 && $p->[1] == 0 && $p->[2] == 255;
            $xor .= $clear ? pack('C4', 0, 0, 0, 0) : pack('C4', $p->[2], $p->[1], $p->[0], $p->[3]);
            $bits[$x] = 1 if $clear;
        }
        for my $i (0 .. $mask_row - 1) {
            my $byte = 0;
            $byte = ($byte << 1) | $bits[$i * 8 + $_] for 0 .. 7;
            $and .= pack('C', $byte);
        }
    }
    my $dib = pack('VVVvvVVVVVV', 40, $w, $h * 2, 1, 32, 0, length($xor) + length($and), 0, 0, 0, 0)
        . $xor . $and;
    my ($hx, $hy) = defined $hot && $hot =~ /^(\d+):(\d+)$/ ? ($1, $2) : (0, 0);
    my ($planes, $bpp) = $kind == 2 ? ($hx, $hy) : (1, 32);
    return pack('vvv', 0, $kind, 1)
        . pack('CCCCvvVV', $w & 0xFF, $h & 0xFF, 0, 0, $planes, $bpp, length $dib, 22) . $dib;
}

sub png_chunk {
    my ($kind, $data) = @_;
    return pack('N', length $data) . $kind . $data . pack('N', crc32($kind . $data));
}

sub png {
    my ($cv) = @_;
    my $raw = '';
    for my $y (0 .. $cv->{h} - 1) {
        $raw .= "\0";
        $raw .= pack('C4', @{get($cv, $_, $y)}) for 0 .. $cv->{w} - 1;
    }
    return "\x89PNG\r\n\x1a\n" . png_chunk('IHDR', pack('NNCCCCC', $cv->{w}, $cv->{h}, 8, 6, 0, 0, 0))
        . png_chunk('IDAT', compress($raw, 9)) . png_chunk('IEND', '');
}

# LZW with a clear code before the table would need wider codes: every code is
# (min code size + 1) bits. Larger than real compression, but plain and exact.
sub gif_lzw {
    my ($indices) = @_;
    my $min = 8;
    my ($clear, $end) = (1 << $min, (1 << $min) + 1);
    my $width = $min + 1;
    my ($acc, $bits, $out) = (0, 0, '');
    my $emit = sub {
        $acc |= $_[0] << $bits;
        $bits += $width;
        while ($bits >= 8) { $out .= chr($acc & 0xFF); $acc >>= 8; $bits -= 8; }
    };
    my $run = 0;
    $emit->($clear);
    for my $i (@$indices) {
        if ($run == 250) { $emit->($clear); $run = 0; }
        $emit->($i);
        $run++;
    }
    $emit->($end);
    $out .= chr($acc & 0xFF) if $bits > 0;
    my $blocks = '';
    for (my $p = 0; $p < length $out; $p += 255) {
        my $part = substr($out, $p, 255);
        $blocks .= chr(length $part) . $part;
    }
    return chr($min) . $blocks . "\0";
}

sub gif {
    my ($frames, $delay) = @_;
    my ($w, $h) = ($frames->[0]{w}, $frames->[0]{h});
    my (%index, @palette);
    for my $cv (@$frames) {
        for my $p (@{$cv->{px}}) {
            my $key = join ',', @$p[0 .. 2];
            next if exists $index{$key};
            die "GIF with more than 256 colours\n" if @palette == 256;
            $index{$key} = scalar @palette;
            push @palette, $key;
        }
    }
    my $table = join '', map { pack('C3', split /,/) } @palette;
    $table .= "\0" x (768 - length $table);
    my $data = 'GIF89a' . pack('vvCCC', $w, $h, 0xF7, 0, 0) . $table;
    $data .= "\x21\xFF\x0BNETSCAPE2.0\x03\x01\0\0\0" if @$frames > 1;
    for my $cv (@$frames) {
        my @indices = map { $index{join ',', @$_[0 .. 2]} } @{$cv->{px}};
        $data .= pack('CCCCvCC', 0x21, 0xF9, 4, 0x04, $delay, 0, 0);
        $data .= pack('CvvvvC', 0x2C, 0, 0, $w, $h, 0) . gif_lzw(\@indices);
    }
    return $data . ';';
}

# ------------------------------------------------------------------ test-only pictures

sub png_corrupt {
    # A PNG signature, a header whose checksum is wrong and image data that is no zlib
    # stream: a decoder that reads only the header rejects it as well as a full one.
    my $ihdr = png_chunk('IHDR', pack('NNCCCCC', 4, 4, 8, 6, 0, 0, 0));
    substr($ihdr, -1, 1) = chr(ord(substr($ihdr, -1, 1)) ^ 0xFF);
    return "\x89PNG\r\n\x1a\n" . $ihdr
        . png_chunk('IDAT', 'this is not deflate data') . png_chunk('IEND', '');
}

sub png_zero {
    return "\x89PNG\r\n\x1a\n" . png_chunk('IHDR', pack('NNCCCCC', 0, 0, 8, 6, 0, 0, 0))
        . png_chunk('IDAT', compress('', 9)) . png_chunk('IEND', '');
}

# ------------------------------------------------------------------ sounds

# A mono PCM wave of notes played one after the other: notes="HZ:MS,HZ:MS,..." (0 Hz is a
# rest), each with a short fade in and out so it does not click; volume= 0 to 100 (60).
# Odd harmonics make it brassy rather than a pure sine.
sub tone_wav {
    my ($rate, $bits, $o) = @_;
    die "sample width must be 8 or 16\n" unless $bits == 8 || $bits == 16;
    die "sample rate must be 8000 to 48000\n" unless $rate >= 8000 && $rate <= 48000;
    my $notes = $o->{notes} // die "tone needs notes=\n";
    my $volume = ($o->{volume} // 60) / 100;
    my $pi = 4 * atan2(1, 1);
    my @samples;
    for my $note (split /,/, $notes) {
        my ($hz, $ms) = $note =~ /^(\d+):(\d+)$/ or die "cannot read note '$note'\n";
        my $n = int($rate * $ms / 1000);
        my $fade = int($rate * 0.008);
        for my $i (0 .. $n - 1) {
            my $t = $i / $rate;
            my $env = 1;
            $env = $i / $fade if $i < $fade;
            $env = ($n - 1 - $i) / $fade if $n - 1 - $i < $fade;
            my $v = $hz == 0 ? 0 : (sin(2 * $pi * $hz * $t) + 0.35 * sin(6 * $pi * $hz * $t)
                                    + 0.15 * sin(10 * $pi * $hz * $t)) / 1.5;
            push @samples, $v * $env * $volume;
        }
    }
    my $data = $bits == 16 ? pack('s<*', map { int($_ * 32767) } @samples)
                           : pack('C*', map { 128 + int($_ * 127) } @samples);
    my $align = $bits / 8;
    return 'RIFF' . pack('V', 36 + length $data) . 'WAVE'
         . 'fmt ' . pack('VvvVVvv', 16, 1, 1, $rate, $rate * $align, $align, $bits)
         . 'data' . pack('V', length $data) . $data;
}

# ------------------------------------------------------------------ main

sub parse_options {
    my ($text) = @_;
    my %o;
    while ($text =~ /\G\s*([A-Za-z]\w*)=(?:"([^"]*)"|(\S+))/gc) { $o{$1} = defined $2 ? $2 : $3; }
    $text =~ /\G\s*$/gc or die "cannot read options: $text\n";
    return \%o;
}

my %styles = (cells => \&draw_cells, panel => \&draw_panel, strip => \&draw_strip,
              pattern => \&draw_pattern, grid => \&draw_grid, frame => \&draw_frame,
              board => \&draw_board, digits => \&draw_digits, ground => \&draw_ground,
              chair => \&draw_chair, table => \&draw_table, avatar => \&draw_avatar,
              tiles => \&draw_tiles, cards => \&draw_cards, ware => \&draw_ware);
# Styles that write text files (.ini): they return the text.
my %text_styles = (table_ini => \&table_ini);

# UTF-8, so labels may be Chinese.
open(my $in, '<:encoding(UTF-8)', $manifest) or die "$manifest: $!\n";
my @rc = ("// Generated by tools/assets/make_art.pl from " . ($manifest =~ s{.*/}{}r) . "; do not edit.");
my (%seen, %defaults);
while (my $line = <$in>) {
    chomp $line;
    next if $line =~ /^\s*(#|$)/;
    # "defaults option=value ...": options every later line takes unless it gives its own.
    if ($line =~ /^\s*defaults\b(.*)$/) {
        my $o = eval { parse_options($1) } or die "$manifest:$.: $@";
        %defaults = (%defaults, %$o);
        next;
    }
    my ($res, $type, $file, $size, $style, $rest) = $line =~ /^\s*(\S+)\s+(\S+)\s+(\S+)\s+(\d+x\d+)\s+(\S+)(.*)$/
        or die "$manifest:$.: cannot read: $line\n";
    die "$manifest:$.: $file listed twice\n" if $seen{$file}++;
    my ($w, $h) = $size =~ /^(\d+)x(\d+)$/;
    my $o = eval { +{ %defaults, %{parse_options($rest)} } } or die "$manifest:$.: $@";
    my $path = "$out/$file";
    my $bytes;
    if ($style eq 'corrupt') {
        $bytes = png_corrupt();
    } elsif ($style eq 'zero') {
        $bytes = png_zero();
    } elsif ($style eq 'anim') {
        die "$manifest:$.: anim makes GIF files only\n" unless $file =~ /\.gif$/i;
        my $n = $o->{frames} // 4;
        my @frames;
        for my $i (0 .. $n - 1) { my $cv = canvas($w, $h); draw_anim_frame($cv, $o, $i, $n); push @frames, $cv; }
        $bytes = gif(\@frames, $o->{delay} // 10);
    } elsif ($style eq 'tone') {
        die "$manifest:$.: tone makes .wav files only\n" unless $file =~ /\.wav$/i;
        $bytes = eval { tone_wav($w, $h, $o) } // die "$manifest:$.: $@";
    } elsif (my $write = $text_styles{$style}) {
        die "$manifest:$.: $style writes .ini files\n" unless $file =~ /\.ini$/i;
        $bytes = eval { $write->($w, $h, $o) } // die "$manifest:$.: $@";
    } else {
        my $draw = $styles{$style} or die "$manifest:$.: unknown style '$style'\n";
        my $cv = canvas($w, $h);
        eval { $draw->($cv, $o); 1 } or die "$manifest:$.: $@";
        if    ($file =~ /\.bmp$/i) { $bytes = bmp24($cv, $o->{keyed}); }
        elsif ($file =~ /\.png$/i) { $bytes = png($cv); }
        elsif ($file =~ /\.gif$/i) { $bytes = gif([$cv], 0); }
        elsif ($file =~ /\.ico$/i) { $bytes = icon_file($cv, 1); }
        elsif ($file =~ /\.cur$/i) { $bytes = icon_file($cv, 2, $o->{hot}); }
        else  { die "$manifest:$.: unknown format of $file\n"; }
    }
    write_bytes($path, $bytes);
    push @rc, sprintf('%-24s %-8s "%s"', $res, $type, $file) unless $res eq '-';
}
close $in;
write_bytes("$out/$fragment", join("\n", @rc) . "\n");
