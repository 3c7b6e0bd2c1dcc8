#!/usr/bin/perl
# The room's resource ids and pictures as the program carries them: every id of the room's
# header names a picture of its set; no id means another thing in the lobby's other
# headers, and no resource is defined twice in the program; each frame painter's pieces
# make one frame; button strips hold five cells, digit sheets ten; the match page's back
# and button fit in its header (the web page covers everything below it).
#
#   perl check_room_art.pl --header RoomResource.h --set foyer_room --art <build>/art
#        [--other <header>] ... -- <every art set of the program>
use strict;
use warnings;
use File::Basename qw(dirname);
use Getopt::Long;
use lib dirname(__FILE__);
use TableArt qw(picture_size fragment_files);

my ($header, $room_set, $art, @others);
GetOptions('header=s' => \$header, 'set=s' => \$room_set, 'art=s' => \$art, 'other=s' => \@others)
    && $header && $room_set && $art && @ARGV
    or die "usage: check_room_art.pl --header H --set SET --art DIR [--other H] ... -- SET ...\n";

sub defines {
    my ($path) = @_;
    open(my $fh, '<', $path) or die "$path: $!\n";
    return map { /^\s*#\s*define\s+(\w+)\s+(\d+)\b/ ? ($1 => $2) : () } <$fh>;
}

my @e;
my %ids = defines($header);

# Resources of the program, by set; a (type, name) twice is a clash the resource compiler
# only warns about (the first one wins).
my (%where, %room);
for my $set (@ARGV) {
    my $files = fragment_files("$art/$set/$set.art.rc");
    for my $name (sort keys %$files) {
        my $entry = $files->{$name};
        my $key = "$entry->[0] $name";
        push @e, "$key is in both $where{$key} and $set" if $where{$key};
        $where{$key} = $set;
        $room{$name} = "$art/$set/$entry->[1]" if $set eq $room_set;
    }
}
die "--set $room_set is none of the program's sets\n" unless %room;

for my $other (@others) {
    my %theirs = defines($other);
    push @e, "$_ is $ids{$_} in $header but $theirs{$_} in $other"
        for grep { exists $theirs{$_} && $theirs{$_} != $ids{$_} } sort keys %ids;
}

my %size;
sub size_of {
    my ($name) = @_;
    return $size{$name} if $size{$name};
    my $path = $room{$name} or do { push @e, "$room_set has no picture $name"; return; };
    my ($w, $h) = picture_size($path);
    defined $w or do { push @e, "$name ($path): $h"; return; };
    return $size{$name} = [$w, $h];
}

for my $id (sort keys %ids) {
    if ($id =~ /^IDB_/) {
        push @e, "$id ($ids{$id}) is no bitmap of $room_set" unless $where{"BITMAP $ids{$id}"} && $room{$ids{$id}};
    } elsif ($id =~ /^IDC_/) {
        push @e, "$id ($ids{$id}) is no cursor of the program" unless $where{"CURSOR $ids{$id}"};
    }
}

# Frame painters: the top pieces give the top border, the bottom ones the bottom border.
my %frames;
for my $id (keys %ids) {
    $frames{$1}{$2} = $ids{$id} if $id =~ /^IDB_(\w+)_(TL|TM|TR|ML|MR|BL|BM|BR)$/;
}
for my $frame (sort keys %frames) {
    my $p = $frames{$frame};
    my @missing = grep { !$p->{$_} } qw(TL TM TR ML MR BL BM BR);
    if (@missing) { push @e, "frame $frame lacks @missing"; next; }
    my %s = map { $_ => size_of($p->{$_}) } keys %$p;
    next if grep { !$_ } values %s;
    for my $row (['TL', 'TM', 'TR'], ['BL', 'BM', 'BR']) {
        my %h = map { $s{$_}[1] => 1 } @$row;
        push @e, "frame $frame: @$row are not one height" if keys %h > 1;
    }
}

# Button strips: five cells; the user-list toggle's overlays are one cell.
for my $id (grep { /^IDB_BT_|^IDB_MATCH_(SIGNUP|WITHDRAW)$/ } sort keys %ids) {
    my $s = size_of($ids{$id}) or next;
    push @e, "$id ($ids{$id}) is $s->[0] wide, not five cells" if $s->[0] % 5;
}
if (my $toggle = size_of($ids{IDB_BT_USER_LIST} // 0)) {
    for my $overlay (qw(BT_USER_LIST_SHOW BT_USER_LIST_HIDE)) {
        my $s = size_of($overlay) or next;
        push @e, "$overlay is not one cell of IDB_BT_USER_LIST"
            unless $s->[0] * 5 == $toggle->[0] && $s->[1] == $toggle->[1];
    }
}
for my $sheet (qw(MATCH_NUM_GREEN MATCH_NUM_ORANGE TABLE_NUMBER_NB)) {
    my $s = size_of($sheet) or next;
    push @e, "$sheet is $s->[0] wide, not ten digits" if $s->[0] % 10;
}

# The match page: the header's three pieces are one height; the back and the sign-up
# button (at y 120) end within it.
my @head = map { size_of($ids{"IDB_MATCH_HEAD_$_"} // 0) } qw(L M R);
if (!grep { !$_ } @head) {
    my $height = $head[0][1];
    push @e, "the match header's pieces are not one height" if grep { $_->[1] != $height } @head;
    if (my $back = size_of('MATCH_BACK')) {
        push @e, "MATCH_BACK is $back->[1] high, more than the header ($height)" if $back->[1] > $height;
    }
    for my $button (qw(IDB_MATCH_SIGNUP IDB_MATCH_WITHDRAW)) {
        my $s = size_of($ids{$button} // 0) or next;
        push @e, "$button at y 120 ends below the header ($height)" if 120 + $s->[1] > $height;
    }
}

if (@e) {
    print STDERR "$_\n" for @e;
    exit 1;
}
printf "%d ids of %s, %d sets\n", scalar(keys %ids), $header =~ s{.*/}{}r, scalar @ARGV;
