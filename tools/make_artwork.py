#!/usr/bin/python3
"""Draw Tarvik's pictures and icons into resources/art/.

Usage: /usr/bin/python3 tools/make_artwork.py   (needs Pillow)
Everything is drawn here from scratch; fixed seeds keep the output stable.
"""
import math
import os
import random
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont, ImageOps

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "art")
RS = getattr(Image, "Resampling", Image)
FONT_DIRS = ["/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
             "/usr/share/fonts/TTF", "/usr/local/share/fonts"]
_fonts = {}


# ---------------------------------------------------------------- helpers

def font(style, size):
    """DejaVu<style>.ttf at size, falling back to plainer faces."""
    key = (style, size)
    if key not in _fonts:
        f = None
        for name in (style, "Sans-Bold", "Sans"):
            for d in FONT_DIRS:
                p = os.path.join(d, "DejaVu%s.ttf" % name)
                if os.path.exists(p):
                    f = ImageFont.truetype(p, size)
                    break
            if f:
                break
        _fonts[key] = f or ImageFont.load_default()
    return _fonts[key]


def fit(style, size, s, maxw, sw=0):
    """Largest font up to size whose rendering of s is at most maxw wide."""
    while size > 6:
        f = font(style, size)
        b = f.getbbox(s, stroke_width=sw)
        if b[2] - b[0] <= maxw:
            return f
        size -= 1
    return font(style, size)


def lerp(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def ramp(stops, t):
    """Colour at t in 0..1 along [(pos, colour), ...]."""
    t = min(1.0, max(0.0, t))
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return lerp(c0, c1, 0 if p1 == p0 else (t - p0) / (p1 - p0))
    return stops[-1][1]


def vgrad(size, stops, y0=0, y1=None):
    w, h = size
    y1 = h - 1 if y1 is None else y1
    col = Image.new("RGB", (1, h))
    col.putdata([ramp(stops, (y - y0) / max(1, y1 - y0)) for y in range(h)])
    return col.resize(size, RS.NEAREST)


def hgrad(size, stops):
    w, h = size
    row = Image.new("RGB", (w, 1))
    row.putdata([ramp(stops, x / max(1, w - 1)) for x in range(w)])
    return row.resize(size, RS.NEAREST)


def noise(size, seed, cell=(1, 1), blur=0):
    """Grey noise (L), stretched up from a coarse grid of cell-sized steps."""
    w, h = size
    gw, gh = max(2, -(-w // cell[0])), max(2, -(-h // cell[1]))
    n = Image.frombytes("L", (gw, gh), random.Random(seed).randbytes(gw * gh))
    n = n.resize(size, RS.BICUBIC)
    if blur:
        n = n.filter(ImageFilter.GaussianBlur(blur))
    return ImageOps.autocontrast(n, cutoff=1)


def tone(mask, lo, hi, mid=None):
    return ImageOps.colorize(mask, lo, hi, mid)


def shift(m, dx, dy):
    out = Image.new(m.mode, m.size)
    out.paste(m, (dx, dy))
    return out


def scale(m, k):
    return m.point(lambda v: min(255, int(v * k)))


def streaks(size, seed, n, angle, widths=(1, 2, 3), value=(60, 160),
            length=None, blur=1.0):
    """Mask of straight light streaks at angle (degrees, counter-clockwise)."""
    w, h = size
    rnd = random.Random(seed)
    m = Image.new("L", size)
    d = ImageDraw.Draw(m)
    dx, dy = math.cos(math.radians(angle)), -math.sin(math.radians(angle))
    for _ in range(n):
        cx, cy = rnd.uniform(0, w), rnd.uniform(0, h)
        ln = rnd.uniform(*length) if length else 3 * (w + h)
        d.line([(cx - dx * ln / 2, cy - dy * ln / 2), (cx + dx * ln / 2, cy + dy * ln / 2)],
               fill=rnd.randint(*value), width=rnd.choice(widths))
    return m.filter(ImageFilter.GaussianBlur(blur)) if blur else m


def hblur(img, k):
    """Horizontal-only blur (motion)."""
    w, h = img.size
    return img.resize((max(1, w // k), h), RS.BOX).resize((w, h), RS.BILINEAR)


def text(img, xy, s, f, fill, outline=None, sw=0, anchor="la", shadow=None):
    """Draw s on img. fill: colour, gradient stops (top->bottom of ink) or an image.
    shadow: (dx, dy, blur, strength). Returns the ink box."""
    d = ImageDraw.Draw(img)
    box = d.textbbox(xy, s, font=f, anchor=anchor, stroke_width=sw)
    if shadow:
        dx, dy, bl, a = shadow
        m = Image.new("L", img.size)
        ImageDraw.Draw(m).text((xy[0] + dx, xy[1] + dy), s, font=f, fill=a, anchor=anchor,
                               stroke_width=sw, stroke_fill=a)
        img.paste((0, 0, 0), mask=m.filter(ImageFilter.GaussianBlur(bl)) if bl else m)
    if outline is not None and sw:
        m = Image.new("L", img.size)
        ImageDraw.Draw(m).text(xy, s, font=f, fill=255, anchor=anchor,
                               stroke_width=sw, stroke_fill=255)
        img.paste(outline, mask=m)
    m = Image.new("L", img.size)
    ImageDraw.Draw(m).text(xy, s, font=f, fill=255, anchor=anchor)
    if isinstance(fill, list):
        ib = d.textbbox(xy, s, font=f, anchor=anchor)
        fill = vgrad(img.size, fill, ib[1], ib[3])
    if isinstance(fill, Image.Image):
        img.paste(fill, (0, 0), m)
    else:
        img.paste(fill, mask=m)
    return box


def lines(img, cx, cy, rows, **kw):
    """Centre a block of (string, font) rows on (cx, cy)."""
    heights = [f.getbbox("Hg")[3] - f.getbbox("Hg")[1] for _, f in rows]
    gap = 2
    y = cy - (sum(heights) + gap * (len(rows) - 1)) / 2
    for (s, f), h in zip(rows, heights):
        asc = f.getbbox("Hg")[1]
        text(img, (cx, y - asc), s, f, anchor="ma", **kw)
        y += h + gap


def save_gif(img, name):
    p = img.convert("RGB").quantize(256)
    pal = p.getpalette()[:768]
    p.putpalette(pal + [0] * (768 - len(pal)))
    p.info.pop("transparency", None)
    p.save(os.path.join(OUT, name), "GIF", optimize=False)


def save_bmp(img, name):
    p = img.convert("RGB").quantize(256)
    pal = p.getpalette()[:768]
    p.putpalette(pal + [0] * (768 - len(pal)))
    p.save(os.path.join(OUT, name), "BMP")


# ---------------------------------------------------------------- pictures

def splash():
    W, H = 190, 340
    img = vgrad((W, H), [(0, (118, 134, 154)), (1, (72, 86, 106))])
    img = Image.blend(img, tone(noise((W, H), 11, (14, 14), 3), (62, 74, 94), (156, 170, 188)), 0.45)

    # the jet, drawn at 2x for smooth edges
    S = 2
    body = Image.new("L", (W * S, H * S))
    wing = Image.new("L", (W * S, H * S))
    detail = Image.new("L", (W * S, H * S))
    P = lambda pts: [(x * S, y * S) for x, y in pts]
    mir = lambda pts: [(190 - x, y) for x, y in pts]
    half = [(95, 90), (90, 98), (86, 110), (84, 128), (84, 270), (87, 300), (91, 322), (95, 324)]
    ImageDraw.Draw(body).polygon(P(half + mir(half)[::-1]), fill=255)
    dw = ImageDraw.Draw(wing)
    for shape in ([(85, 160), (14, 232), (16, 244), (85, 222)],       # main wing
                  [(87, 282), (54, 316), (56, 326), (88, 310)],       # tailplane
                  [(58, 190), (62, 186), (66, 190), (66, 214), (58, 214)]):  # engine pod
        dw.polygon(P(shape), fill=255)
        dw.polygon(P(mir(shape)), fill=255)
    dd = ImageDraw.Draw(detail)
    dd.ellipse(P([(90, 106), (100, 140)]), fill=255)                  # canopy
    dd.line(P([(95, 268), (95, 326)]), fill=200, width=3 * S)        # fin
    for y in (150, 200, 250):
        dd.line(P([(85, y), (105, y)]), fill=90, width=S)
    dd.line(P([(80, 180), (30, 228)]), fill=90, width=S)
    dd.line(P([(110, 180), (160, 228)]), fill=90, width=S)
    body, wing, detail = [m.resize((W, H), RS.LANCZOS) for m in (body, wing, detail)]
    whole = ImageChops.lighter(body, wing)
    img.paste((30, 38, 52), (0, 0), shift(whole, 9, 12).filter(ImageFilter.GaussianBlur(4)).point(lambda v: v * 0.55))
    img.paste(hgrad((W, H), [(0, (128, 138, 154)), (0.45, (176, 186, 200)), (1, (206, 214, 224))]), (0, 0), wing)
    img.paste(hgrad((W, H), [(0, (150, 160, 176)), (0.4, (190, 200, 212)), (0.55, (224, 230, 238)), (1, (168, 178, 192))]),
              (0, 0), body)
    img.paste((38, 48, 64), (0, 0), detail)
    img.paste((150, 170, 196), (0, 0), shift(scale(detail, 0.5), -1, -3).filter(ImageFilter.GaussianBlur(1)))
    img = img.filter(ImageFilter.GaussianBlur(0.5))

    # maker's ring near the top
    d = ImageDraw.Draw(img)
    ring = (44, 36, 142, 88)
    dark = Image.new("L", (W, H))
    ImageDraw.Draw(dark).ellipse(ring, fill=120)
    img.paste((16, 22, 34), mask=dark)
    d.ellipse(ring, outline=(24, 30, 44), width=5)
    d.ellipse((ring[0] + 5, ring[1] + 5, ring[2] - 5, ring[3] - 5), outline=(120, 136, 160), width=1)
    text(img, (93, 62), "Quellin", font("Sans-Bold", 19), (255, 255, 255), anchor="mm")

    # light band across the middle with the name
    band = Image.new("L", (W, H))
    ImageDraw.Draw(band).rectangle((0, 152, W, 214), fill=95)
    img.paste((235, 240, 248), mask=band.filter(ImageFilter.GaussianBlur(2)))
    f = fit("Sans-Bold", 46, "Tarvik", 150)
    text(img, (92, 178), "Tarvik", f, (255, 255, 255), anchor="mm", shadow=(2, 2, 1.5, 200))
    text(img, (172, 202), "VER 3.0", font("Sans-Bold", 10), (255, 255, 255), anchor="ra", shadow=(1, 1, 0.8, 220))
    save_gif(img, "splash.gif")


def choose_title():
    W, H = 300, 200
    img = Image.new("RGB", (W, H))
    words = ["Choose", "Your", "Operating", "System"]
    big, small = 40, 29
    while True:  # shrink until the widest word fits the visible corner
        fb, fs = font("Serif-Bold", big), font("Serif-Bold", small)
        widths = [fb.getlength(w[0]) + fs.getlength(w[1:].upper()) for w in words]
        if max(widths) <= 200:
            break
        big, small = big - 1, small - 1
    glow = Image.new("L", (W, H))
    rows = []
    for i, (w, wd) in enumerate(zip(words, widths)):
        base = 38 + 40 * i
        x = 8 + (200 - wd) / 2
        g = vgrad((W, H), [(0, (20, 50, 235)), (0.45, (90, 140, 250)), (1, (255, 255, 255))],
                  base + fb.getbbox(w[0], anchor="ls")[1], base)
        for s, f, xx in ((w[0], fb, x), (w[1:].upper(), fs, x + fb.getlength(w[0]))):
            ImageDraw.Draw(glow).text((xx, base), s, font=f, fill=255, anchor="ls", stroke_width=1)
            rows.append((xx, base, s, f, g))
    img.paste((30, 60, 200), mask=glow.filter(ImageFilter.GaussianBlur(2.5)).point(lambda v: v * 0.6))
    for xx, base, s, f, g in rows:
        text(img, (xx, base), s, f, g, outline=(10, 20, 110), sw=1, anchor="ls")
    save_gif(img, "choose_title.gif")


def metal(size, seed):
    w, h = size
    img = tone(noise(size, seed, (30, 1)), (122, 124, 130), (200, 203, 210))
    img.paste((255, 255, 255), mask=streaks(size, seed + 1, 9, 58, (2, 3, 6, 10), (50, 130), blur=2))
    img.paste((255, 255, 255), mask=streaks(size, seed + 2, 5, 58, (1,), (90, 170), blur=0.6))
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, w - 1, h - 1), outline=(58, 58, 64))
    d.rectangle((1, 1, w - 2, h - 2), outline=(236, 238, 242))
    d.line((2, h - 2, w - 2, h - 2), fill=(92, 94, 100))
    d.line((w - 2, 2, w - 2, h - 2), fill=(92, 94, 100))
    return img


def system_buttons():
    for name, label, seed in (("win95.gif", "Windows 95", 20), ("win98.gif", "Windows 98", 20),
                              ("winnt.gif", "Windows NT", 20)):
        img = metal((200, 50), seed)
        f = fit("Sans-Bold", 28, "Windows 98", 176, sw=2)
        text(img, (100, 25), label, f, (0, 0, 0), outline=(255, 255, 255), sw=2, anchor="mm")
        save_gif(img, name)


def restore():
    W, H = 200, 50
    img = tone(noise((W, H), 31, (18, 10), 2), (0, 0, 0), (150, 150, 150), (40, 40, 40))
    S = 3
    m = Image.new("L", (W * S, H * S))
    d = ImageDraw.Draw(m)
    rnd = random.Random(32)
    for _ in range(9):
        cx, cy = rnd.uniform(0, W), rnd.uniform(0, H)
        r0, turns, sq = rnd.uniform(4, 12), rnd.uniform(1.2, 2.2), rnd.uniform(0.35, 0.6)
        a0 = rnd.uniform(0, 6.3)
        pts = []
        for k in range(120):
            t = k / 119.0
            a = a0 + t * turns * 2 * math.pi
            r = r0 + t * rnd.uniform(38, 42)
            pts.append((S * (cx + r * math.cos(a)), S * (cy + r * math.sin(a) * sq)))
        d.line(pts, fill=rnd.randint(160, 240), width=S + 1, joint="curve")
    m = m.resize((W, H), RS.LANCZOS)
    img.paste((255, 255, 255), mask=m.filter(ImageFilter.GaussianBlur(1.6)))
    img.paste((235, 235, 235), mask=m)
    f = fit("Sans-Bold", 19, "Restore original", 176, sw=2)
    lines(img, 96, 25, [("Restore original", f), ("settings", f)],
          fill=(0, 0, 0), outline=(255, 255, 255), sw=2)
    save_gif(img, "restore.gif")


def restart():
    W, H = 200, 50
    img = Image.new("RGB", (W, H))
    img.paste((120, 40, 200), mask=streaks((W, H), 41, 10, 14, (4, 7, 10), (60, 140), (60, 160), blur=4))
    img.paste((170, 90, 240), mask=streaks((W, H), 42, 9, 14, (1, 2), (80, 200), (40, 140), blur=1))
    img.paste((255, 255, 255), mask=streaks((W, H), 43, 6, 14, (1,), (120, 230), (30, 110), blur=0.5))
    f = fit("Sans-Bold", 20, "Restart the Computer", 184, sw=2)
    text(img, (100, 25), "Restart the Computer", f, (0, 0, 0), outline=(255, 255, 255), sw=2, anchor="mm")
    save_gif(img, "restart.gif")


def connection_heading():
    W, H = 200, 150
    img = tone(noise((W, H), 51, (16, 16), 6), (58, 72, 98), (150, 164, 186), (96, 112, 138))
    img = img.filter(ImageFilter.GaussianBlur(2))
    f = fit("Sans-Bold", 32, "Connection", 186, sw=2)
    chrome = [(0, (252, 252, 255)), (0.42, (196, 200, 208)), (0.5, (112, 116, 126)),
              (0.72, (168, 172, 182)), (1, (238, 240, 246))]
    for i, w in enumerate(["Choose", "Your", "Connection", "Type:"]):
        base = 30 + 35 * i
        text(img, (100, base), w, f, chrome, outline=(22, 26, 38), sw=2, anchor="ms",
             shadow=(2, 2, 2, 160))
    save_gif(img, "connection_heading.gif")


def dialup():
    W, H = 200, 50
    top = hgrad((W, H), [(0, (30, 170, 60)), (0.25, (200, 200, 40)), (0.55, (40, 180, 200)), (1, (30, 60, 220))])
    bot = hgrad((W, H), [(0, (220, 40, 40)), (0.3, (200, 60, 160)), (0.6, (110, 60, 210)), (1, (20, 40, 170))])
    img = Image.composite(bot, top, vgrad((W, H), [(0, (0, 0, 0)), (1, (255, 255, 255))]).convert("L"))
    img = Image.blend(img, tone(noise((W, H), 61, (12, 12), 2), (0, 0, 0), (255, 255, 255)), 0.15)
    f1 = fit("Sans-Bold", 19, "Dial Up Connection", 184, sw=2)
    f2 = font("Sans-Bold", 14)
    lines(img, 100, 25, [("Dial Up Connection", f1), ("(56K or less)", f2)],
          fill=(0, 0, 0), outline=(255, 255, 255), sw=2)
    save_gif(img, "dialup.gif")


def marble(size, seed):
    w, h = size
    turb = noise(size, seed, (14, 10), 2).load()
    img = Image.new("L", size)
    px = img.load()
    for y in range(h):
        for x in range(w):
            v = math.sin(x * 0.05 + y * 0.16 + turb[x, y] / 255.0 * 7.0)
            px[x, y] = int(18 + 237 * ((v + 1) / 2) ** 2.2)
    return tone(img.filter(ImageFilter.GaussianBlur(0.7)), (0, 0, 0), (250, 250, 250), (120, 120, 122))


def cable():
    W, H = 200, 50
    img = marble((W, H), 71)
    f1 = fit("Sans-Bold", 20, "Insane Speed Up", 184, sw=2)
    f2 = fit("SansCondensed-Bold", 13, "(ISDN, Cable or Higher Only)", 186, sw=1)
    stops = [(0, (20, 60, 235)), (1, (255, 255, 255))]
    text(img, (100, 21), "Insane Speed Up", f1, stops, outline=(0, 0, 0), sw=2, anchor="ms")
    text(img, (100, 42), "(ISDN, Cable or Higher Only)", f2, stops, outline=(0, 0, 0), sw=2, anchor="ms")
    save_gif(img, "cable.gif")


def sky():
    W, H = 640, 480
    img = vgrad((W, H), [(0, (86, 144, 220)), (0.5, (138, 185, 238)), (1, (198, 222, 248))])
    rnd = random.Random(91)
    mask = Image.new("L", (W, H))
    d = ImageDraw.Draw(mask)
    for cx, cy, cw in ((100, 70, 190), (330, 125, 210), (560, 52, 150), (210, 196, 120),
                       (480, 232, 160), (110, 330, 200), (400, 404, 180), (606, 372, 130)):
        floor = cy + cw * 0.13
        for _ in range(int(cw / 5)):
            x = min(cx + cw * 0.42, max(cx - cw * 0.42, rnd.gauss(cx, cw * 0.2)))
            k = max(0.25, 1 - abs(x - cx) / (cw * 0.6))
            r = rnd.uniform(cw * 0.07, cw * 0.16) * k
            y = cy - rnd.uniform(0, cw * 0.12) * k
            d.ellipse((x - r * 1.3, y - r, x + r * 1.3, min(y + r, floor)), fill=255)
    tex = noise((W, H), 92, (10, 8), 3).point(lambda v: 170 + v * 85 // 255)
    soft = ImageChops.multiply(mask.filter(ImageFilter.GaussianBlur(6)), tex)
    lit = shift(soft, 0, -14).filter(ImageFilter.GaussianBlur(6))
    col = Image.composite(Image.new("RGB", (W, H), (255, 255, 255)),
                          Image.new("RGB", (W, H), (192, 204, 224)), lit)
    img = Image.composite(col, img, scale(soft, 1.25))
    save_bmp(img, "sky.bmp")


def banner():
    W, H = 400, 100
    img = Image.new("RGB", (W, H))
    # train nose heading right, body trailing off the left edge
    S = 3
    m = Image.new("L", (W * S, H * S))
    d = ImageDraw.Draw(m)
    P = lambda pts: [(x * S, y * S) for x, y in pts]
    nose = [(-10, 16), (60, 18), (110, 24), (140, 36), (162, 54), (172, 68), (168, 76),
            (150, 84), (100, 88), (-10, 90)]
    d.polygon(P(nose), fill=255)
    m = m.resize((W, H), RS.LANCZOS)
    shade = vgrad((W, H), [(0, (70, 4, 8)), (0.25, (150, 20, 26)), (0.45, (96, 8, 14)),
                           (0.62, (170, 40, 42)), (0.7, (86, 6, 10)), (1, (38, 0, 4))], 16, 90)
    train = Image.new("RGB", (W, H))
    train.paste(shade, (0, 0), m)
    d = ImageDraw.Draw(train)
    d.polygon([(92, 28), (128, 34), (148, 50), (116, 47), (86, 42)], fill=(24, 6, 8))     # windscreen
    d.line([(96, 31), (126, 36)], fill=(130, 60, 64), width=1)
    d.ellipse((152, 67, 159, 71), fill=(240, 170, 150))                                   # headlight
    d.line([(0, 62), (150, 62), (168, 70)], fill=(190, 60, 60), width=2)                  # side stripe
    fast = hblur(hblur(train, 14), 6)
    train = Image.composite(fast, train, hgrad((W, H), [(0, (255,) * 3), (0.3, (200,) * 3), (0.42, (0,) * 3)]).convert("L"))
    train.paste((120, 14, 18), mask=streaks((W, H), 101, 14, 0, (1,), (60, 160), (80, 240), blur=0.6))
    fade = hgrad((W, H), [(0, (0,) * 3), (0.44, (0,) * 3), (0.5, (255,) * 3)]).convert("L")
    img = Image.composite(img, train, fade)

    # logo: dot + name, rule, slogan
    f = font("Sans-BoldOblique", 34)
    name_w = f.getlength("TARVIK")
    x0 = 390 - name_w
    base = 44
    text(img, (x0, base), "TARVIK", f, (255, 255, 255), anchor="ls")
    ImageDraw.Draw(img).ellipse((x0 - 13, base - 8, x0 - 5, base), fill=(255, 255, 255))
    ImageDraw.Draw(img).rectangle((x0 - 13, base + 7, 390, base + 8), fill=(150, 16, 22))
    fs = font("Sans-Oblique", 13)
    text(img, (x0 - 10, base + 13), "Increase your internet", fs, (255, 255, 255))
    text(img, (x0 - 10, base + 30), "connection speed!", fs, (255, 255, 255))
    save_gif(img, "banner.gif")


def photo():
    W, H = 163, 284
    S = 3
    img = vgrad((W * S, H * S), [(0, (196, 186, 168)), (0.5, (160, 172, 170)), (1, (104, 120, 128))])
    rnd = random.Random(111)
    bok = Image.new("L", img.size)
    db = ImageDraw.Draw(bok)
    for _ in range(14):
        x, y, r = rnd.uniform(0, W * S), rnd.uniform(0, H * S * 0.6), rnd.uniform(20, 70)
        db.ellipse((x - r, y - r, x + r, y + r), fill=rnd.randint(30, 80))
    img.paste((250, 244, 226), mask=bok.filter(ImageFilter.GaussianBlur(18)))
    d = ImageDraw.Draw(img)
    E = lambda b, c: d.ellipse([v * S for v in b], fill=c)
    Pg = lambda pts, c: d.polygon([(x * S, y * S) for x, y in pts], fill=c)
    L = lambda pts, c, w: d.line([(x * S, y * S) for x, y in pts], fill=c, width=int(w * S))

    def face(cx, cy, rx, ry, skin, lip, eye):
        E((cx - rx, cy - ry, cx + rx, cy + ry), skin)
        E((cx - rx - 3, cy - 4, cx - rx + 4, cy + 8), skin)                  # ears
        E((cx + rx - 4, cy - 4, cx + rx + 3, cy + 8), skin)
        for sx in (-1, 1):
            ex = cx + sx * rx * 0.4
            E((ex - 3.6, cy - 2.2, ex + 3.6, cy + 2.2), (250, 250, 248))
            E((ex - 1.8, cy - 2.0, ex + 1.8, cy + 2.0), eye)
            E((ex - 0.7, cy - 0.9, ex + 0.3, cy + 0.1), (255, 255, 255))
            L([(ex - 4.5, cy - 6 + abs(sx) * 0), (ex, cy - 7.4), (ex + 4.5, cy - 6)], (70, 48, 34), 1.2)
        L([(cx, cy + 1), (cx - 1.8, cy + 9), (cx + 1.2, cy + 10)], lerp(skin, (120, 70, 50), 0.45), 0.9)
        d.chord([v * S for v in (cx - 7, cy + 10, cx + 7, cy + 18)], 0, 180, fill=lip)
        d.chord([v * S for v in (cx - 5.5, cy + 10.5, cx + 5.5, cy + 14.5)], 0, 180, fill=(250, 246, 240))
        E((cx - rx * 0.8, cy + 4, cx - rx * 0.35, cy + 11), lerp(skin, (230, 120, 110), 0.25))
        E((cx + rx * 0.35, cy + 4, cx + rx * 0.8, cy + 11), lerp(skin, (230, 120, 110), 0.25))

    def torso(x0, x1, top, col):
        sh = 26  # shoulder rounding
        d.pieslice([v * S for v in (x0, top, x1, top + 2 * sh)], 180, 360, fill=col)
        d.rectangle([v * S for v in (x0, top + sh, x1, H)], fill=col)
        dark = lerp(col, (0, 0, 0), 0.25)
        L([(x0 + 12, top + sh + 4), (x0 + 14, H)], dark, 1.2)
        L([(x1 - 12, top + sh + 4), (x1 - 14, H)], dark, 1.2)

    # right-hand person, slightly behind: long auburn hair, red top
    skin_b = (238, 196, 166)
    E((86, 54, 140, 150), (132, 72, 36))
    Pg([(104, 100), (122, 100), (124, 128), (102, 128)], lerp(skin_b, (150, 90, 70), 0.15))
    torso(64, 168, 121, (176, 44, 58))
    Pg([(99, 119), (127, 119), (113, 146)], lerp(skin_b, (150, 90, 70), 0.1))
    face(113, 86, 19, 25, skin_b, (190, 70, 80), (70, 100, 60))
    d.pieslice([v * S for v in (92, 56, 134, 100)], 180, 360, fill=(140, 78, 40))        # fringe
    Pg([(94, 78), (98, 64), (104, 76)], (140, 78, 40))

    # left-hand person: short dark hair, blue shirt with collar
    skin_a = (222, 176, 140)
    Pg([(43, 96), (61, 96), (63, 126), (41, 126)], lerp(skin_a, (140, 80, 60), 0.2))
    torso(-8, 110, 118, (46, 78, 138))
    Pg([(36, 122), (52, 150), (68, 122), (60, 120), (52, 136), (44, 120)], (232, 236, 240))
    Pg([(44, 120), (52, 136), (60, 120)], lerp(skin_a, (140, 80, 60), 0.15))
    E((29, 46, 75, 92), (58, 40, 28))
    face(52, 80, 21, 27, skin_a, (170, 84, 80), (64, 46, 30))
    d.pieslice([v * S for v in (30, 48, 74, 92)], 190, 350, fill=(58, 40, 28))
    img = img.filter(ImageFilter.GaussianBlur(1.2)).resize((W, H), RS.LANCZOS)
    img = Image.blend(img, tone(noise((W, H), 112), (0, 0, 0), (255, 255, 255)), 0.04)
    img.save(os.path.join(OUT, "photo.jpg"), "JPEG", quality=90, progressive=False)


def logo():
    W, H = 268, 83
    img = Image.new("RGB", (W, H))
    gold = vgrad((W, H), [(0, (255, 242, 170)), (0.35, (236, 186, 62)), (0.55, (168, 108, 18)),
                          (0.78, (232, 172, 52)), (1, (255, 224, 130))], 8, 54)
    gold = ImageChops.multiply(gold, tone(noise((W, H), 121, (48, 1)), (150, 150, 150), (255, 255, 255)))
    # elliptical swoosh: a crescent, thick at the left
    sw = Image.new("L", (W * 3, H * 3))
    d = ImageDraw.Draw(sw)
    d.ellipse((8 * 3, 3 * 3, 256 * 3, 62 * 3), fill=255)
    d.ellipse((20 * 3, 8 * 3, 262 * 3, 60 * 3), fill=0)
    sw = sw.resize((W, H), RS.LANCZOS)
    img.paste(gold, (0, 0), sw)
    f = fit("Serif-BoldItalic", 44, "Quellin", 176, sw=2)
    text(img, (132, 33), "Quellin", f, gold, outline=(0, 0, 0), sw=2, anchor="mm")
    text(img, (190, 48), "Group", font("Sans-Bold", 15), (255, 255, 255), outline=(0, 0, 0), sw=2, anchor="mm")
    text(img, (134, 73), "software that moves you", font("SansMono-Oblique", 11), (200, 200, 204), anchor="mm")
    save_gif(img, "logo.gif")


# ---------------------------------------------------------------- icons

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
(BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME,
 YELLOW, BLUE, FUCHSIA, AQUA, WHITE) = range(16)
LUT = {c: i for i, c in enumerate(VGA)}
SS = 8  # supersampling per icon pixel


class Pen:
    """Draws in 32-unit design coordinates on an oversized canvas."""

    def __init__(self, size):
        self.size = size
        self.img = Image.new("RGBA", (size * SS, size * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)
        self.u = size * SS / 32.0

    def p(self, pts):
        return [(x * self.u, y * self.u) for x, y in pts]

    def w(self, w):
        return max(SS, int(round(w * self.u)))

    def poly(self, pts, c, edge=None):
        self.d.polygon(self.p(pts), fill=VGA[c] + (255,))
        if edge is not None:
            self.line(list(pts) + [pts[0]], edge)

    def ell(self, box, c):
        self.d.ellipse(self.p([box[:2], box[2:]]), fill=VGA[c] + (255,))

    def line(self, pts, c, w=1):
        self.d.line(self.p(pts), fill=VGA[c] + (255,), width=self.w(w), joint="curve")

    def pie(self, box, a0, a1, c):
        self.d.pieslice(self.p([box[:2], box[2:]]), a0, a1, fill=VGA[c] + (255,))

    def glyph(self, ch, xy, size, c, style="Sans-Bold"):
        m = Image.new("L", self.img.size)
        ImageDraw.Draw(m).text(self.p([xy])[0], ch, font=font(style, int(size * self.u)),
                               fill=255, anchor="mm")
        self.img.paste(VGA[c] + (255,), mask=m.point(lambda v: 255 if v >= 128 else 0))

    def grid(self, weights=None):
        """Shrink to icon pixels by weighted majority; -1 marks transparent."""
        weights = weights or {}
        g = []
        for y in range(self.size):
            row = []
            for x in range(self.size):
                blk = self.img.crop((x * SS, y * SS, x * SS + SS, y * SS + SS))
                score = {}
                for n, c in blk.getcolors(SS * SS):
                    k = -1 if c[3] < 128 else LUT[c[:3]]
                    score[k] = score.get(k, 0) + n * weights.get(k, 1)
                row.append(max(score, key=lambda k: (score[k], k)))
            g.append(row)
        return g


def edge(g, c, inside=True):
    """One-pixel outline: inside=opaque pixels touching the outside, else the reverse."""
    n = len(g)
    out = [r[:] for r in g]
    for y in range(n):
        for x in range(n):
            nb = [g[yy][xx] if 0 <= xx < n and 0 <= yy < n else -1
                  for xx, yy in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))]
            if inside and g[y][x] >= 0 and -1 in nb:
                out[y][x] = c
            if not inside and g[y][x] < 0 and any(v >= 0 for v in nb):
                out[y][x] = c
    return out


def dib(g, bpp):
    """BMP-style icon image: header, palette, XOR bits, AND mask."""
    n = len(g)
    pal = VGA if bpp == 4 else [(0, 0, 0), (255, 255, 255)]
    xor_stride = (n * bpp + 31) // 32 * 4
    and_stride = (n + 31) // 32 * 4
    xor = bytearray()
    andm = bytearray()
    for row in reversed(g):
        vals = [max(v, 0) for v in row]
        if bpp == 4:
            bits = bytes((vals[i] << 4) | vals[i + 1] for i in range(0, n, 2))
        else:
            bits = bytes(sum((vals[i + k] & 1) << (7 - k) for k in range(8)) for i in range(0, n, 8))
        xor += bits.ljust(xor_stride, b"\0")
        mask = bytes(sum((1 if row[i + k] < 0 else 0) << (7 - k) for k in range(8)) for i in range(0, n, 8))
        andm += mask.ljust(and_stride, b"\0")
    head = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, bpp, 0, len(xor) + len(andm), 0, 0, 0, 0)
    return head + b"".join(struct.pack("BBBB", b, gg, r, 0) for r, gg, b in pal) + bytes(xor) + bytes(andm)


def write_ico(name, images):
    """images: list of (grid, bpp)."""
    blobs = [dib(g, bpp) for g, bpp in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    off = 6 + 16 * len(images)
    for (g, bpp), blob in zip(images, blobs):
        n = len(g)
        out += struct.pack("<BBBBHHII", n, n, 16 if bpp == 4 else 2, 0, 1, bpp, len(blob), off)
        off += len(blob)
    with open(os.path.join(OUT, name), "wb") as fh:
        fh.write(out + b"".join(blobs))


def two_sizes(name, draw, weights=None, outline=False, small=None):
    imgs = []
    for size in (32, 16):
        pen = Pen(size)
        draw(pen)
        g = pen.grid(weights if size >= 32 else small)
        if outline:
            g = edge(g, BLACK, inside=False)
        imgs.append((g, 4))
    write_ico(name, imgs)


def axis(origin, angle):
    """Map (along, across) to design coords on a line at angle (degrees, clockwise)."""
    dx, dy = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    return lambda t, s: (origin[0] + t * dx - s * dy, origin[1] + t * dy + s * dx)


def dart(p):
    A = axis((2.5, 2.5), 45)
    p.poly([A(24, 0), A(28, -5.5), A(34, -6), A(33.5, 0)], YELLOW, OLIVE)
    p.poly([A(24, 0), A(28, 5.5), A(34, 6), A(33.5, 0)], YELLOW, OLIVE)
    for i, t in enumerate(range(12, 32, 4)):
        p.poly([A(t, -1.2), A(t + 4, -1.2), A(t + 4, 1.2), A(t, 1.2)], RED if i % 2 == 0 else WHITE)
    p.poly([A(6, -1.3), A(7.5, -2), A(12, -2), A(12, 2), A(7.5, 2), A(6, 1.3)], GREY)
    p.line([A(9, -2), A(9, 2)], BLACK, 0.8)
    p.poly([A(0, 0), A(6.2, -0.9), A(6.2, 0.9)], SILVER)


def shuttle(p):
    for x in (7, 21):
        p.poly([(x + 2, 4.5), (x + 4, 8), (x + 4, 28), (x, 28), (x, 8)], SILVER)
        p.poly([(x + 0.5, 28), (x + 3.5, 28), (x + 4, 30.5), (x, 30.5)], GREY)
    p.poly([(16, 1.5), (19, 4), (20.5, 8), (20.5, 29), (11.5, 29), (11.5, 8), (13, 4)], MAROON)
    orb = [(16, 7.5), (17.6, 9), (18.8, 14), (19, 18), (26, 25), (26, 27.5), (6, 27.5),
           (6, 25), (13, 18), (13.2, 14), (14.4, 9)]
    p.poly(orb, WHITE, GREY if p.size > 16 else None)
    p.poly([(14.6, 10.5), (17.4, 10.5), (17.8, 13), (14.2, 13)], BLUE)
    p.line([(16, 20), (16, 28)], GREY, 1)
    p.poly([(13.5, 27.5), (18.5, 27.5), (18.5, 29.5), (13.5, 29.5)], GREY)


def airliner(p):
    A = axis((3, 10), 35)
    p.poly([A(12, -2), A(17, -2), A(11, -11), A(8.6, -11)], GREY)                   # far wing
    p.poly([A(0.2, -1.5), A(6, -1.5), A(2.2, -9.5), A(-0.4, -9.5)], SILVER, GREY)   # fin
    body = [A(1, -2.4), A(24.5, -2.4), A(27.3, -1.6), A(28.8, 0), A(27.3, 1.8), A(24.5, 2.4),
            A(1, 2.4), A(-0.2, 1.2), A(-0.2, -1.6)]
    p.poly(body, WHITE, GREY)
    if p.size >= 32:
        for t in range(6, 24, 2):
            p.poly([A(t, -1.2), A(t + 0.9, -1.2), A(t + 0.9, -0.1), A(t, -0.1)], BLUE)
    else:
        p.line([A(6, -0.6), A(23, -0.6)], BLUE, 1)
    p.poly([A(25.3, -1.9), A(27.4, -1.2), A(27.6, -0.2), A(25.3, -0.3)], BLUE)
    p.poly([A(11.5, 1.5), A(18, 1.5), A(12, 12.5), A(8.8, 12.5)], SILVER, GREY)     # near wing
    p.poly([A(12.6, 5), A(16.4, 5), A(16.4, 7.4), A(12.6, 7.4)], GREY)              # engine
    p.poly([A(0.6, 1.5), A(4.8, 1.5), A(1.6, 6), A(-0.2, 6)], SILVER, GREY)


def books(p):
    lean = [(1.3, 28.2), (6.2, 29.7), (12.1, 10.6), (7.2, 9.1)]
    p.poly(lean, WHITE, BLACK)
    if p.size >= 32:
        p.line([(5.0, 29.3), (10.9, 10.2)], BLACK, 0.6)
    for x0, x1, top, c, band in ((12, 17.5, 6, SILVER, GREY), (17.5, 23, 3.5, RED, YELLOW),
                                 (23, 29.5, 7, BLUE, AQUA)):
        p.poly([(x0, top), (x1, top), (x1, 29.7), (x0, 29.7)], c, BLACK)
        if p.size >= 32:
            for y in (top + 3, 26):
                p.line([(x0 + 1, y), (x1 - 1, y)], band, 1)


def trefoil(p):
    p.ell((0.5, 0.5, 31.5, 31.5), BLACK)
    for a in (90, 210, 330):
        p.pie((3, 3, 29, 29), a - 30, a + 30, YELLOW)
    p.ell((11, 11, 21, 21), BLACK)
    p.ell((13, 13, 19, 19), YELLOW)


def question(disc, mark):
    p = Pen(32)
    p.ell((0.5, 0.5, 31.5, 31.5), disc)
    p.glyph("?", (16, 17), 24, mark)
    return edge(p.grid(), BLACK)


def watch(p):
    strap = BLACK
    p.poly([(11, 0.5), (21, 0.5), (21, 8), (11, 8)], strap)
    p.poly([(11, 24), (21, 24), (21, 31.5), (11, 31.5)], strap)
    if p.size >= 32:
        p.line([(16, 27.5), (16, 29.5)], GREY, 1)
    p.poly([(26, 13.5), (29.5, 13.5), (29.5, 18.5), (26, 18.5)], GREY)
    p.ell((4.5, 4.5, 27.5, 27.5), GREY)
    p.ell((6, 6, 26, 26), SILVER)
    p.ell((7.5, 7.5, 24.5, 24.5), WHITE)
    c = 16
    if p.size >= 32:
        for h in range(12):
            a = math.radians(h * 30)
            r0 = 6.2 if h % 3 == 0 else 7.0
            p.line([(c + r0 * math.sin(a), c - r0 * math.cos(a)),
                    (c + 8.0 * math.sin(a), c - 8.0 * math.cos(a))], BLACK, 1)
    else:
        for h in range(0, 12, 3):
            a = math.radians(h * 30)
            p.line([(c + 7.2 * math.sin(a), c - 7.2 * math.cos(a)),
                    (c + 7.6 * math.sin(a), c - 7.6 * math.cos(a))], BLACK, 1)
    for deg, r, w, col in ((300, 4.6, 1.6, BLACK), (60, 7.0, 1, BLACK), (200, 7.0, 1, RED)):
        a = math.radians(deg)
        p.line([(c, c), (c + r * math.sin(a), c - r * math.cos(a))], col, w)
    p.ell((15, 15, 17, 17), BLACK)


def icons():
    two_sizes("dart.ico", dart, outline=True)
    two_sizes("shuttle.ico", shuttle, outline=True)
    two_sizes("airliner.ico", airliner, {BLUE: 2}, outline=True, small={BLUE: 2})
    two_sizes("books.ico", books, {BLACK: 2})
    two_sizes("trefoil.ico", trefoil)
    two_sizes("watch.ico", watch, {BLACK: 3, RED: 3}, small={BLACK: 3, RED: 3})
    red = question(WHITE, RED)
    mono = [[v if v < 0 else (1 if v == WHITE else 0) for v in row] for row in question(WHITE, BLACK)]
    green = question(GREEN, WHITE)
    write_ico("question.ico", [(red, 4), (mono, 1), (green, 4)])


def main():
    os.makedirs(OUT, exist_ok=True)
    splash()
    choose_title()
    system_buttons()
    restore()
    restart()
    connection_heading()
    dialup()
    cable()
    sky()
    banner()
    photo()
    logo()
    icons()


if __name__ == "__main__":
    main()
