<search_primes>:
1400028b0:     	stp	x19, x20, [sp, #-0x50]!
1400028b4:     	stp	x21, x22, [sp, #0x10]
1400028b8:     	stp	x23, x24, [sp, #0x20]
1400028bc:     	stp	x25, x26, [sp, #0x30]
1400028c0:     	str	x30, [sp, #0x40]
1400028c4:     	adrp	x22, 0x14007b000
1400028c8:     	mov	x23, #0xe61d            // =58909
1400028cc:     	mov	x24, #0xb460            // =46176
1400028d0:     	movk	x23, #0xbcb, lsl #16
1400028d4:     	movk	x24, #0xc471, lsl #16
1400028d8:     	mov	x25, #0x1b46            // =6982
1400028dc:     	movk	x23, #0x8fb0, lsl #32
1400028e0:     	movk	x24, #0x7c5a, lsl #32
1400028e4:     	movk	x25, #0xac47, lsl #16
1400028e8:     	mov	w26, #0xdf              // =223
1400028ec:     	mov	w19, #0x198e            // =6542
1400028f0:     	mov	w20, #0xfff3            // =65523
1400028f4:     	ldr	x22, [x22, #0xe0]
1400028f8:     	movk	x23, #0x5d4e, lsl #48
1400028fc:     	movk	x24, #0xa, lsl #48
140002900:     	movk	x25, #0xa7c5, lsl #32
140002904:     	movk	w26, #0xffe2, lsl #16
140002908:     	adrp	x21, 0x14007b000
14000290c:     	add	x21, x21, #0x100
140002910:     	b	0x140002938 <.text+0x1938>
140002914:     	add	x19, x19, #0x1
140002918:     	madd	x8, x19, x23, x24
14000291c:     	ror	x8, x8, #0x5
140002920:     	cmp	x8, x25
140002924:     	b.ls	0x1400029b4 <.text+0x19b4>
140002928:     	add	x8, x20, #0x2
14000292c:     	cmp	x20, x26
140002930:     	mov	x20, x8
140002934:     	b.hs	0x1400029c8 <.text+0x19c8>
140002938:     	mov	x8, xzr
14000293c:     	mov	x9, #0x4000000000000000 // =4611686018427387904
140002940:     	mov	w10, #0x20              // =32
140002944:     	mov	x11, x20
140002948:     	add	x13, x8, x9
14000294c:     	subs	x12, x11, x13
140002950:     	b.ge	0x140002968 <.text+0x1968>
140002954:     	asr	x8, x8, #1
140002958:     	lsr	x9, x9, #2
14000295c:     	subs	w10, w10, #0x1
140002960:     	b.ne	0x140002948 <.text+0x1948>
140002964:     	b	0x140002974 <.text+0x1974>
140002968:     	add	x8, x13, x9
14000296c:     	mov	x11, x12
140002970:     	b	0x140002954 <.text+0x1954>
140002974:     	ldr	w10, [x22, #0x4]
140002978:     	cmp	x11, x8
14000297c:     	cinc	w8, w8, gt
140002980:     	cmp	x10, x8
140002984:     	b.hi	0x140002914 <.text+0x1914>
140002988:     	add	x9, x22, #0x8
14000298c:     	mov	w11, #0x6630            // =26160
140002990:     	udiv	x12, x20, x10
140002994:     	msub	x10, x12, x10, x20
140002998:     	cbz	x10, 0x140002928 <.text+0x1928>
14000299c:     	cbz	x11, 0x140002914 <.text+0x1914>
1400029a0:     	ldr	w10, [x9], #0x4
1400029a4:     	sub	x11, x11, #0x4
1400029a8:     	cmp	x10, x8
1400029ac:     	b.ls	0x140002990 <.text+0x1990>
1400029b0:     	b	0x140002914 <.text+0x1914>
1400029b4:     	mov	x0, x21
1400029b8:     	mov	x1, x19
1400029bc:     	mov	x2, x20
1400029c0:     	bl	0x140007554 <.text+0x6554>
1400029c4:     	tbz	w0, #0x0, 0x140002928 <.text+0x1928>
1400029c8:     	ldr	x30, [sp, #0x40]
1400029cc:     	ldp	x25, x26, [sp, #0x30]
1400029d0:     	ldp	x23, x24, [sp, #0x20]
1400029d4:     	ldp	x21, x22, [sp, #0x10]
1400029d8:     	ldp	x19, x20, [sp], #0x50
1400029dc:     	ret
<search_primes_for_worker>:
1400029e0:     	stp	x19, x20, [sp, #-0x50]!
1400029e4:     	stp	x21, x22, [sp, #0x10]
1400029e8:     	stp	x23, x24, [sp, #0x20]
1400029ec:     	stp	x25, x26, [sp, #0x30]
1400029f0:     	stp	x27, x30, [sp, #0x40]
1400029f4:     	adrp	x23, 0x14007b000
1400029f8:     	mov	x24, #0xe61d            // =58909
1400029fc:     	mov	x25, #0xb460            // =46176
140002a00:     	movk	x24, #0xbcb, lsl #16
140002a04:     	movk	x25, #0xc471, lsl #16
140002a08:     	mov	x26, #0x1b46            // =6982
140002a0c:     	movk	x24, #0x8fb0, lsl #32
140002a10:     	movk	x25, #0x7c5a, lsl #32
140002a14:     	movk	x26, #0xac47, lsl #16
140002a18:     	mov	w27, #0xdf              // =223
140002a1c:     	mov	x19, x0
140002a20:     	mov	w20, #0x198e            // =6542
140002a24:     	mov	w21, #0xfff3            // =65523
140002a28:     	ldr	x23, [x23, #0xe0]
140002a2c:     	movk	x24, #0x5d4e, lsl #48
140002a30:     	movk	x25, #0xa, lsl #48
140002a34:     	movk	x26, #0xa7c5, lsl #32
140002a38:     	movk	w27, #0xffe2, lsl #16
140002a3c:     	adrp	x22, 0x14007b000
140002a40:     	add	x22, x22, #0x100
140002a44:     	b	0x140002a6c <.text+0x1a6c>
140002a48:     	add	x20, x20, #0x1
140002a4c:     	madd	x8, x20, x24, x25
140002a50:     	ror	x8, x8, #0x5
140002a54:     	cmp	x8, x26
140002a58:     	b.ls	0x140002ae8 <.text+0x1ae8>
140002a5c:     	add	x8, x21, #0x2
140002a60:     	cmp	x21, x27
140002a64:     	mov	x21, x8
140002a68:     	b.hs	0x140002b00 <.text+0x1b00>
140002a6c:     	mov	x8, xzr
140002a70:     	mov	x9, #0x4000000000000000 // =4611686018427387904
140002a74:     	mov	w10, #0x20              // =32
140002a78:     	mov	x11, x21
140002a7c:     	add	x13, x8, x9
140002a80:     	subs	x12, x11, x13
140002a84:     	b.ge	0x140002a9c <.text+0x1a9c>
140002a88:     	asr	x8, x8, #1
140002a8c:     	lsr	x9, x9, #2
140002a90:     	subs	w10, w10, #0x1
140002a94:     	b.ne	0x140002a7c <.text+0x1a7c>
140002a98:     	b	0x140002aa8 <.text+0x1aa8>
140002a9c:     	add	x8, x13, x9
140002aa0:     	mov	x11, x12
140002aa4:     	b	0x140002a88 <.text+0x1a88>
140002aa8:     	ldr	w10, [x23, #0x4]
140002aac:     	cmp	x11, x8
140002ab0:     	cinc	w8, w8, gt
140002ab4:     	cmp	x10, x8
140002ab8:     	b.hi	0x140002a48 <.text+0x1a48>
140002abc:     	add	x9, x23, #0x8
140002ac0:     	mov	w11, #0x6630            // =26160
140002ac4:     	udiv	x12, x21, x10
140002ac8:     	msub	x10, x12, x10, x21
140002acc:     	cbz	x10, 0x140002a5c <.text+0x1a5c>
140002ad0:     	cbz	x11, 0x140002a48 <.text+0x1a48>
140002ad4:     	ldr	w10, [x9], #0x4
140002ad8:     	sub	x11, x11, #0x4
140002adc:     	cmp	x10, x8
140002ae0:     	b.ls	0x140002ac4 <.text+0x1ac4>
140002ae4:     	b	0x140002a48 <.text+0x1a48>
140002ae8:     	mov	x0, x19
140002aec:     	mov	x1, x22
140002af0:     	mov	x2, x20
140002af4:     	mov	x3, x21
140002af8:     	bl	0x14000b7f4 <.text+0xa7f4>
140002afc:     	tbz	w0, #0x0, 0x140002a5c <.text+0x1a5c>
140002b00:     	ldp	x27, x30, [sp, #0x40]
140002b04:     	ldp	x25, x26, [sp, #0x30]
140002b08:     	ldp	x23, x24, [sp, #0x20]
140002b0c:     	ldp	x21, x22, [sp, #0x10]
140002b10:     	ldp	x19, x20, [sp], #0x50
140002b14:     	ret
