#!/usr/bin/perl
# A game's or the items library's art as built, against what their code computes with:
# every resource it loads is there with its type; sheets and strips divide into their cells;
# the card sheet's cards are shaped like the card control's region and all differ; the seat
# plate holds its line and the auto-play buttons; the result popup's rows lie inside its
# colour-keyed shape; a colour-keyed card sheet and stake box are magenta outside and not
# inside; sounds are short PCM waves, all different; every item has its bar
# strip of three different frames and its own large picture. With --faults the check runs
# on broken copies instead, each of which it must refuse for its reason.
#
#   perl check_game_art.pl --art <build>/art --set hornpool|hornquad|wares [--room <foyer_room.art.rc>] [--faults]
use strict;
use warnings;
use File::Basename qw(dirname);
use File::Temp qw(tempdir);
use Getopt::Long;
use Compress::Zlib;
use FindBin;
use lib "$FindBin::Bin/../../foyer/room/art";
use TableArt qw(picture_size fragment_files);

my ($art, $set, $room_rc, $faults);
GetOptions('art=s' => \$art, 'set=s' => \$set, 'room=s' => \$room_rc, 'faults' => \$faults)
    && $art && $set or die "usage: check_game_art.pl --art DIR --set SET [--room RC] [--faults]\n";

# ------------------------------------------------------------------ reading pictures

# { "TYPE NAME" => path } of a set's resource fragment.
sub resources {
    my ($rc) = @_;
    my $files = fragment_files($rc);
    return { map { ("$files->{$_}[0] $_" => dirname($rc) . "/$files->{$_}[1]") } keys %$files };
}

# (w, h, rgba bytes row by row) of a PNG of 8-bit RGBA, every filter type undone.
sub png_pixels {
    my ($path) = @_;
    open(my $fh, '<:raw', $path) or die "$path: $!\n";
    local $/;
    my $data = <$fh>;
    die "$path: not a PNG\n" unless substr($data, 0, 8) eq "\x89PNG\r\n\x1a\n";
    my ($pos, $idat, $w, $h) = (8, '');
    while ($pos + 8 <= length $data) {
        my ($len, $kind) = unpack('Na4', substr($data, $pos, 8));
        my $body = substr($data, $pos + 8, $len);
        if ($kind eq 'IHDR') {
            ($w, $h, my $depth, my $colour) = unpack('NNCC', $body);
            die "$path: not 8-bit RGBA\n" unless $depth == 8 && $colour == 6;
        }
        $idat .= $body if $kind eq 'IDAT';
        $pos += 12 + $len;
    }
    my $raw = uncompress($idat) // die "$path: bad image data\n";
    my $stride = $w * 4;
    my ($out, $prev) = ('', "\0" x $stride);
    for my $y (0 .. $h - 1) {
        my $type = ord substr($raw, $y * ($stride + 1), 1);
        my @row = unpack('C*', substr($raw, $y * ($stride + 1) + 1, $stride));
        my @up = unpack('C*', $prev);
        for my $i (0 .. $#row) {
            my ($a, $b, $c) = ($i >= 4 ? $row[$i - 4] : 0, $up[$i], $i >= 4 ? $up[$i - 4] : 0);
            my $p = $type == 0 ? 0 : $type == 1 ? $a : $type == 2 ? $b : $type == 3 ? int(($a + $b) / 2) : do {
                my ($pa, $pb, $pc) = (abs($b - $c), abs($a - $c), abs($a + $b - 2 * $c));
                $pa <= $pb && $pa <= $pc ? $a : $pb <= $pc ? $b : $c;
            };
            $row[$i] = ($row[$i] + $p) & 0xFF;
        }
        $prev = pack('C*', @row);
        $out .= $prev;
    }
    return ($w, $h, $out);
}

# The rgba bytes of the box x, y, w, h of a picture read by png_pixels.
sub cell_bytes {
    my ($pic, $x, $y, $w, $h) = @_;
    return join '', map { substr($pic->[2], (($y + $_) * $pic->[0] + $x) * 4, $w * 4) } 0 .. $h - 1;
}

sub alpha_at { my ($pic, $x, $y) = @_; return ord substr($pic->[2], ($y * $pic->[0] + $x) * 4 + 3, 1); }

# (r, g, b) of a pixel of a 24-bit bottom-up BMP.
sub bmp_pixel {
    my ($path, $x, $y) = @_;
    open(my $fh, '<:raw', $path) or die "$path: $!\n";
    read($fh, my $head, 54);
    my ($offset, $w, $h) = (unpack('V', substr($head, 10, 4)), unpack('l<l<', substr($head, 18, 8)));
    my $stride = int(($w * 3 + 3) / 4) * 4;
    seek($fh, $offset + ($h - 1 - $y) * $stride + $x * 3, 0);
    read($fh, my $px, 3);
    my ($b, $g, $r) = unpack('C3', $px);
    return ($r, $g, $b);
}

# [w, h, rgb bytes row by row from the top] of a 24-bit bottom-up BMP.
sub bmp_pixels {
    my ($path) = @_;
    open(my $fh, '<:raw', $path) or die "$path: $!\n";
    local $/;
    my $data = <$fh>;
    my ($offset, $w, $h) = (unpack('V', substr($data, 10, 4)), unpack('l<l<', substr($data, 18, 8)));
    my $stride = int(($w * 3 + 3) / 4) * 4;
    my $rows = join '', map { my $row = substr($data, $offset + ($h - 1 - $_) * $stride, $w * 3);
                              join '', map { scalar reverse substr($row, $_ * 3, 3) } 0 .. $w - 1 } 0 .. $h - 1;
    return [$w, $h, $rows];
}

sub bmp_keyed { my ($pic, $x, $y) = @_; return substr($pic->[2], ($y * $pic->[0] + $x) * 3, 3) eq "\xFF\x00\xFF"; }

sub bmp_cell { my ($pic, $x, $y, $w, $h) = @_; return join '', map { substr($pic->[2], (($y + $_) * $pic->[0] + $x) * 3, $w * 3) } 0 .. $h - 1; }

# (rate, bits, seconds) of a PCM wave; undef and why not when it is none.
sub wave_info {
    my ($path) = @_;
    open(my $fh, '<:raw', $path) or return (undef, 'missing');
    local $/;
    my $data = <$fh>;
    return (undef, 'not a RIFF WAVE') unless substr($data, 0, 4) eq 'RIFF' && substr($data, 8, 4) eq 'WAVE';
    my ($pos, $rate, $bits, $align, $bytes) = (12);
    while ($pos + 8 <= length $data) {
        my ($kind, $len) = unpack('a4V', substr($data, $pos, 8));
        if ($kind eq 'fmt ') {
            my ($format, $channels);
            ($format, $channels, $rate, undef, $align, $bits) = unpack('vvVVvv', substr($data, $pos + 8, 16));
            return (undef, "format $format, not PCM") unless $format == 1;
        }
        $bytes = $len if $kind eq 'data';
        $pos += 8 + $len + ($len & 1);
    }
    return (undef, 'no format or data') unless $rate && defined $bytes;
    return ($rate, $bits, $bytes / ($rate * $align));
}

sub same_file {
    my ($a, $b) = @_;
    open(my $fa, '<:raw', $a) or return 0;
    open(my $fb, '<:raw', $b) or return 0;
    local $/;
    return <$fa> eq <$fb>;
}

# ------------------------------------------------------------------ the checks

sub size_of {
    my ($res, $key, $e) = @_;
    my $path = $res->{$key} or do { push @$e, "no $key"; return; };
    my ($w, $h) = picture_size($path);
    defined $w or do { push @$e, "$key ($path): $h"; return; };
    return [$w, $h];
}

# A strip of n cells side by side (and rows down): the code divides by them.
sub cells {
    my ($res, $key, $n, $e, $rows) = @_;
    my $s = size_of($res, $key, $e) or return;
    push @$e, "$key is $s->[0] wide, not $n cells" if $s->[0] % $n;
    push @$e, "$key is $s->[1] high, not $rows rows" if $rows && $s->[1] % $rows;
    return [int($s->[0] / $n), $rows ? int($s->[1] / $rows) : $s->[1]];
}

use constant SOUNDS => qw(ADD_SCORE GAME_END GAME_LOST GAME_OXOX GAME_START GAME_WARN GAME_WIN OPEN_CARD SEND_CARD CLICK_CARD);

sub check_hornpool {
    my ($res) = @_;
    my @e;
    for my $key ((map { "PNG $_" } qw(GAME_CARD IDB_CARDTYPE GLITTER BASE_GOLD PNG_BT_START PNG_BT_TIP PNG_BT_OPEN
                                      PNG_CLOCK PNG_CLOCK_NUM PNG_INFO_ME PNG_INFO_OTHER PNG_FLAG_MONEY PNG_NUMBER)),
                 (map { "BITMAP $_" } 174, 175, 160, 199, 200), 'CURSOR 151', 'ICON 128', map { "WAVE $_" } SOUNDS) {
        push @e, "no $key" unless $res->{$key};
    }
    cells($res, "PNG $_->[0]", $_->[1], \@e) for ['IDB_CARDTYPE', 13], ['GLITTER', 2], ['BASE_GOLD', 3],
        ['PNG_BT_START', 5], ['PNG_BT_TIP', 5], ['PNG_BT_OPEN', 5], ['PNG_NUMBER', 10];
    my $auto = cells($res, 'BITMAP 199', 5, \@e);
    my $auto_on = cells($res, 'BITMAP 200', 5, \@e);
    push @e, "199 and 200 differ in size" if $auto && $auto_on && "@$auto" ne "@$auto_on";

    # The card sheet: 13 x 5 cells; every card (four suits, the jokers, the back) shaped like
    # the card control's region (transparent corner, opaque middle) and unlike every other.
    if (my $card = cells($res, 'PNG GAME_CARD', 13, \@e, 5)) {
        my $pic = [png_pixels($res->{'PNG GAME_CARD'})];
        my ($cw, $ch) = @$card;
        my %seen;
        for my $cell ((map { my $r = $_; map { [$r, $_] } 0 .. 12 } 0 .. 3), [4, 0], [4, 1], [4, 2]) {
            my ($x, $y) = ($cell->[1] * $cw, $cell->[0] * $ch);
            my $name = "GAME_CARD row $cell->[0] column $cell->[1]";
            push @e, "$name: its corner is not transparent" if alpha_at($pic, $x, $y);
            push @e, "$name: its middle is not opaque" if alpha_at($pic, $x + int($cw / 2), $y + int($ch / 2)) != 255;
            my $bytes = cell_bytes($pic, $x, $y, $cw, $ch);
            push @e, "$name is the same as $seen{$bytes}" if $seen{$bytes};
            $seen{$bytes} //= $name;
        }
    }

    # Seat plates: the seat line (3 in, nickname 90, money flag, score 100) fits the plate;
    # on the own plate the buttons at (12, 10) and (12, 98) lie above that line (20 above
    # the foot) and inside the plate.
    my $flag = size_of($res, 'PNG PNG_FLAG_MONEY', \@e);
    my $other = cells($res, 'PNG PNG_INFO_OTHER', 2, \@e);
    my $me = size_of($res, 'PNG PNG_INFO_ME', \@e);
    if ($flag) {
        my $line = 3 + 90 + $flag->[0] + 100;
        for my $plate (['PNG_INFO_OTHER cell', $other], ['PNG_INFO_ME', $me]) {
            next unless $plate->[1];
            push @e, "$plate->[0] is $plate->[1][0] wide, less than the seat line ($line)" if $plate->[1][0] < $line;
            push @e, "$plate->[0] is $plate->[1][1] high, less than the seat line's 20" if $plate->[1][1] < 20;
        }
    }
    if ($me && $auto) {
        push @e, "button 122 (98 + $auto->[1]) runs into the own seat line (at $me->[1] - 20)" if 98 + $auto->[1] > $me->[1] - 20;
        push @e, "the auto-play buttons (12 + $auto->[0]) are wider than PNG_INFO_ME" if 12 + $auto->[0] > $me->[0];
    }

    # The clock holds its two digits side by side.
    my $digit = cells($res, 'PNG PNG_CLOCK_NUM', 10, \@e);
    if ((my $clock = size_of($res, 'PNG PNG_CLOCK', \@e)) && $digit) {
        push @e, "PNG_CLOCK cannot hold two digits of PNG_CLOCK_NUM" if $clock->[0] < 2 * $digit->[0] || $clock->[1] < $digit->[1];
    }

    # The result popup: shaped by magenta outside, its six rows and three columns inside.
    if (my $popup = size_of($res, 'BITMAP 160', \@e)) {
        my $path = $res->{'BITMAP 160'};
        if ($popup->[0] <= 335 || $popup->[1] <= 80 + 29 * 6) {
            push @e, "160 ($popup->[0] x $popup->[1]) is smaller than its rows (335 x " . (80 + 29 * 6) . ")";
        } else {
            push @e, "160 is not magenta in its corner" unless join(',', bmp_pixel($path, 0, 0)) eq '255,0,255';
            my @keyed;
            for my $y (map { 80 + 29 * $_ } 0 .. 6) {
                for my $x (26, 126, 195, 235, 335) {
                    push @keyed, "($x, $y)" if join(',', bmp_pixel($path, $x, $y)) eq '255,0,255';
                }
            }
            push @e, "160 is magenta inside its rows at @keyed" if @keyed;
        }
    }

    # Sounds: short PCM waves, no two alike.
    my %heard;
    for my $sound (SOUNDS) {
        my $path = $res->{"WAVE $sound"} or next;
        my ($rate, $bits, $seconds) = wave_info($path);
        if (!defined $rate) { push @e, "$sound: $bits"; next; }
        push @e, sprintf('%s lasts %.2f s', $sound, $seconds) if $seconds <= 0 || $seconds > 2;
        for my $other (sort keys %heard) { push @e, "$sound sounds the same as $other" if same_file($path, $heard{$other}); }
        $heard{$sound} = $path;
    }
    return @e;
}

# Hornquad: the card sheet and the stake box are bitmaps drawn through the magenta key.
sub check_hornquad {
    my ($res) = @_;
    my @e;
    for my $key ((map { "PNG $_" } qw(NUMBER CALLBANKER TIME_BACK TIME_NUMBER BANKER_FLAG AUTO_OPEN WAIT_BET HISTORY_SCORE)),
                 (map { "BITMAP $_" } 174, 175, 178, 186, 190, 176, 182, 183, 184, 185, 198, 201), 'CURSOR 151', 'ICON 128',
                 map { "WAVE $_" } SOUNDS, 'GAME_PASS') {
        push @e, "no $key" unless $res->{$key};
    }
    cells($res, 'PNG NUMBER', 13, \@e);
    cells($res, "BITMAP $_", 5, \@e) for 176, 182, 183, 184, 185, 186, 198, 201;
    my $digit = cells($res, 'PNG TIME_NUMBER', 10, \@e);
    if ((my $clock = size_of($res, 'PNG TIME_BACK', \@e)) && $digit) {
        push @e, "TIME_BACK cannot hold two digits of TIME_NUMBER" if $clock->[0] < 2 * $digit->[0] || $clock->[1] < $digit->[1];
    }
    # The stake buttons write amounts up to eight digits of the 12-pixel font.
    if (my $stake = cells($res, 'BITMAP 186', 5, \@e)) { push @e, "186's cell is $stake->[0] wide, too narrow for its amount" if $stake->[0] < 64; }

    # Every card keyed in its corner and opaque in its middle, and unlike every other.
    if (my $card = cells($res, 'BITMAP 178', 13, \@e, 5)) {
        my $pic = bmp_pixels($res->{'BITMAP 178'});
        my ($cw, $ch) = @$card;
        my %seen;
        for my $cell ((map { my $r = $_; map { [$r, $_] } 0 .. 12 } 0 .. 3), [4, 0], [4, 1], [4, 2]) {
            my ($x, $y) = ($cell->[1] * $cw, $cell->[0] * $ch);
            my $name = "178 row $cell->[0] column $cell->[1]";
            push @e, "$name: its corner is not magenta" unless bmp_keyed($pic, $x, $y);
            push @e, "$name: its middle is magenta" if bmp_keyed($pic, $x + int($cw / 2), $y + int($ch / 2));
            my $bytes = bmp_cell($pic, $x, $y, $cw, $ch);
            push @e, "$name is the same as $seen{$bytes}" if $seen{$bytes};
            $seen{$bytes} //= $name;
        }
    }
    # The stake box: three frames, keyed outside, the amount (x 0-73, y 8-31) inside.
    if (my $box = cells($res, 'BITMAP 190', 3, \@e)) {
        my $pic = bmp_pixels($res->{'BITMAP 190'});
        if ($box->[0] < 73 || $box->[1] < 31) {
            push @e, "190's frames ($box->[0] x $box->[1]) are smaller than the amount (73 x 31)";
        } else {
            for my $f (0 .. 2) {
                push @e, "190 frame $f: its corner is not magenta" unless bmp_keyed($pic, $f * $box->[0], 0);
                push @e, "190 frame $f: magenta behind the amount" if grep { bmp_keyed($pic, $f * $box->[0] + $_, 19) } 4, 36, 68;
            }
        }
    }

    my %heard;
    for my $sound (SOUNDS, 'GAME_PASS') {
        my $path = $res->{"WAVE $sound"} or next;
        my ($rate, $bits, $seconds) = wave_info($path);
        if (!defined $rate) { push @e, "$sound: $bits"; next; }
        push @e, sprintf('%s lasts %.2f s', $sound, $seconds) if $seconds <= 0 || $seconds > 2;
        for my $other (sort keys %heard) { push @e, "$sound sounds the same as $other" if same_file($path, $heard{$other}); }
        $heard{$sound} = $path;
    }
    return @e;
}

use constant ITEMS => qw(CAR EGG CLAP KISS BEER CAKE RING BEAT BOMB SMOKE VILLA BRICK FLOWER TWO_SCORE_CARD
    FOUR_SCORE_CARD SCORE_CLEAR ESCAPE_CLEAR TRUMPET TYPHON GUARDKICK_CARD POSSESS BLUERING_CARD YELLOWRING_CARD
    WHITERING_CARD REDRING_CARD VIPROOM_CARD);

sub check_wares {
    my ($res, $room) = @_;
    my @e;
    my %seen;
    for my $item (ITEMS) {
        # The bar draws frame f of three side by side; pressed and hover must show.
        if (my $frame = cells($res, "PNG IMAGE_$item", 3, \@e)) {
            push @e, "IMAGE_$item frames are $frame->[0] x $frame->[1], not square" if $frame->[0] != $frame->[1];
            my $pic = [png_pixels($res->{"PNG IMAGE_$item"})];
            my @f = map { cell_bytes($pic, $_ * $frame->[0], 0, @$frame) } 0 .. 2;
            push @e, "IMAGE_$item has frames alike" if $f[0] eq $f[1] || $f[0] eq $f[2] || $f[1] eq $f[2];
        }
        if (my $s = size_of($res, "PNG SYMBOL_$item", \@e)) {
            push @e, "SYMBOL_$item is $s->[0] x $s->[1], not square" if $s->[0] != $s->[1];
            my $bytes = (png_pixels($res->{"PNG SYMBOL_$item"}))[2];
            push @e, "SYMBOL_$item is the same picture as SYMBOL_$seen{$bytes}" if $seen{$bytes};
            $seen{$bytes} //= $item;
        }
    }
    # The frames go round the 30 x 30 icon and the 120 x 120 picture.
    if (my $s = size_of($res, 'PNG HOVER_FRAME', \@e)) { push @e, "HOVER_FRAME is smaller than the icon" if $s->[0] < 30 || $s->[1] < 30; }
    if (my $s = size_of($res, 'PNG PROPERTY_FRAME', \@e)) { push @e, "PROPERTY_FRAME is smaller than the picture" if $s->[0] < 120 || $s->[1] < 120; }
    cells($res, "BITMAP $_", 5, \@e) for 2014 .. 2017;
    push @e, 'no CURSOR 2006' unless $res->{'CURSOR 2006'};
    # The bar's four pieces are one height; the room's own four are the same sizes.
    my @bar = map { size_of($res, "BITMAP $_", \@e) } 3000 .. 3003;
    push @e, "the bar's pieces 3000-3003 are not one height" if !grep({ !$_ } @bar) && grep { $_->[1] != $bar[0][1] } @bar;
    if ($room && !grep { !$_ } @bar) {
        for my $id (3000 .. 3003) {
            my $s = size_of($room, "BITMAP $id", \@e) or next;
            push @e, "the room's $id is $s->[0] x $s->[1], Wares' " . join(' x ', @{$bar[$id - 3000]}) if "@$s" ne "@{$bar[$id - 3000]}";
        }
    }
    return @e;
}

sub check { return $set eq 'hornpool' ? check_hornpool(@_) : $set eq 'hornquad' ? check_hornquad(@_) : check_wares(@_); }

# ------------------------------------------------------------------ faults

sub png_file {
    my ($dir, $name, $w, $h, $pixel) = @_;
    my $raw = join '', map { "\0" . ($pixel x $w) } 1 .. $h;
    my $chunk = sub { pack('N', length $_[1]) . $_[0] . $_[1] . pack('N', crc32($_[0] . $_[1])) };
    my $path = "$dir/$name.png";
    open(my $fh, '>:raw', $path) or die "$path: $!\n";
    print $fh "\x89PNG\r\n\x1a\n", $chunk->('IHDR', pack('NNCCCCC', $w, $h, 8, 6, 0, 0, 0)),
        $chunk->('IDAT', compress($raw)), $chunk->('IEND', '');
    close $fh;
    return $path;
}

# A 24-bit BMP of one colour (r, g, b bytes).
sub bmp_file {
    my ($dir, $name, $w, $h, $rgb) = @_;
    my $stride = int(($w * 3 + 3) / 4) * 4;
    my $row = (scalar reverse $rgb) x $w . "\0" x ($stride - $w * 3);
    my $pixels = $row x $h;
    my $path = "$dir/$name.bmp";
    open(my $fh, '>:raw', $path) or die "$path: $!\n";
    print $fh pack('A2VvvV', 'BM', 54 + length $pixels, 0, 0, 54),
        pack('VVVvvVVVVVV', 40, $w, $h, 1, 24, 0, length $pixels, 2835, 2835, 0, 0), $pixels;
    close $fh;
    return $path;
}

# Each fault: [what it breaks, the error it must give, an edit of the resources].
sub faults {
    my ($tmp) = @_;
    my $white = pack('C4', 255, 255, 255, 255);
    return $set eq 'hornpool' ? (
        ['a missing picture', qr/^no PNG PNG_CLOCK$/, sub { delete $_[0]{'PNG PNG_CLOCK'} }],
        ['a card sheet a pixel narrow', qr/GAME_CARD is 909 wide, not 13 cells/, sub { $_[0]{'PNG GAME_CARD'} = png_file($tmp, 'narrow', 909, 475, $white) }],
        ['a sheet of blank cards', qr/GAME_CARD row 0 column 1 is the same as GAME_CARD row 0 column 0/,
         sub { $_[0]{'PNG GAME_CARD'} = png_file($tmp, 'blank', 910, 475, $white) }],
        ['a plate too narrow for the seat line', qr/PNG_INFO_OTHER cell is 150 wide, less than the seat line/,
         sub { $_[0]{'PNG PNG_INFO_OTHER'} = png_file($tmp, 'plate', 300, 64, $white) }],
        ['a button strip in four cells', qr/PNG_BT_TIP is 452 wide, not 5 cells/, sub { $_[0]{'PNG PNG_BT_TIP'} = png_file($tmp, 'tip', 452, 36, $white) }],
        ['one sound twice', qr/GAME_WIN sounds the same as GAME_LOST/, sub { $_[0]{'WAVE GAME_WIN'} = $_[0]{'WAVE GAME_LOST'} }],
        ['a popup smaller than its rows', qr/^160 \(\d+ x \d+\) is smaller than its rows/, sub { $_[0]{'BITMAP 160'} = $_[0]{'BITMAP 175'} }],
    ) : $set eq 'hornquad' ? (
        ['a missing picture', qr/^no PNG WAIT_BET$/, sub { delete $_[0]{'PNG WAIT_BET'} }],
        ['a card sheet without its key', qr/^178 row 0 column 0: its corner is not magenta$/,
         sub { $_[0]{'BITMAP 178'} = bmp_file($tmp, 'unkeyed', 910, 475, "\x40\x40\x40") }],
        ['a card sheet of magenta', qr/^178 row 0 column 0: its middle is magenta$/,
         sub { $_[0]{'BITMAP 178'} = bmp_file($tmp, 'magenta', 910, 475, "\xFF\x00\xFF") }],
        ['a stake box of two frames', qr/190 is 148 wide, not 3 cells/, sub { $_[0]{'BITMAP 190'} = bmp_file($tmp, 'box', 148, 38, "\xFF\x00\xFF") }],
        ['a NUMBER of ten cells', qr/NUMBER is 640 wide, not 13 cells/, sub { $_[0]{'PNG NUMBER'} = png_file($tmp, 'number', 640, 28, $white) }],
        ['no pass sound', qr/^no WAVE GAME_PASS$/, sub { delete $_[0]{'WAVE GAME_PASS'} }],
        ['one sound twice', qr/GAME_PASS sounds the same as ADD_SCORE/, sub { $_[0]{'WAVE GAME_PASS'} = $_[0]{'WAVE ADD_SCORE'} }],
    ) : (
        ['a missing large picture', qr/^no PNG SYMBOL_TYPHON$/, sub { delete $_[0]{'PNG SYMBOL_TYPHON'} }],
        ['a bar icon not in three frames', qr/IMAGE_EGG is 91 wide, not 3 cells/, sub { $_[0]{'PNG IMAGE_EGG'} = png_file($tmp, 'egg', 91, 30, $white) }],
        ['a bar icon whose frames are alike', qr/IMAGE_BEER has frames alike/, sub { $_[0]{'PNG IMAGE_BEER'} = png_file($tmp, 'beer', 90, 30, $white) }],
        ['two items with one picture', qr/SYMBOL_CAKE is the same picture as SYMBOL_CAR/, sub { $_[0]{'PNG SYMBOL_CAKE'} = $_[0]{'PNG SYMBOL_CAR'} }],
        ['a bar piece of another height', qr/3000-3003 are not one height/, sub { $_[0]{'BITMAP 3001'} = $_[0]{'BITMAP 2014'} }],
    );
}

my $res = resources("$art/$set/$set.art.rc");
my $room = $room_rc ? resources($room_rc) : undef;
die "--set $set: no checks for it\n" unless $set eq 'hornpool' || $set eq 'hornquad' || $set eq 'wares';
my @e = check($res, $room);
if ($faults) {
    # The faults are only meaningful on a set that passes.
    die map { "$_\n" } 'the set itself fails:', @e if @e;
    my $tmp = tempdir(CLEANUP => 1);
    my @missed;
    for my $fault (faults($tmp)) {
        my ($what, $want, $edit) = @$fault;
        my %copy = %$res;
        $edit->(\%copy);
        my @got = check(\%copy, $room);
        push @missed, "$what: wanted /$want/, got: " . (@got ? join('; ', @got) : 'nothing') unless grep { $_ =~ $want } @got;
    }
    die map { "$_\n" } @missed if @missed;
    printf "%s: every fault refused\n", $set;
    exit 0;
}
if (@e) {
    print STDERR "$_\n" for @e;
    exit 1;
}
printf "%s: %d resources as the code computes with\n", $set, scalar keys %$res;
