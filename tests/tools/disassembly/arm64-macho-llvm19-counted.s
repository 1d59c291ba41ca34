0000000100002440 <search_primes()>:
100002440:     	stp	x26, x25, [sp, #-0x50]!
100002444:     	stp	x24, x23, [sp, #0x10]
100002448:     	stp	x22, x21, [sp, #0x20]
10000244c:     	stp	x20, x19, [sp, #0x30]
100002450:     	stp	x29, x30, [sp, #0x40]
100002454:     	adrp	x22, 0x100050000 <dyld_stub_binder+0x100050000>
100002458:     	mov	x23, #0xe61d            ; =58909
10000245c:     	mov	x24, #0xb460            ; =46176
100002460:     	adrp	x21, 0x100050000 <dyld_stub_binder+0x100050000>
100002464:     	movk	x23, #0xbcb, lsl #16
100002468:     	movk	x24, #0xc471, lsl #16
10000246c:     	mov	x25, #0x1b46            ; =6982
100002470:     	movk	x23, #0x8fb0, lsl #32
100002474:     	movk	x24, #0x7c5a, lsl #32
100002478:     	movk	x25, #0xac47, lsl #16
10000247c:     	mov	w26, #0xdf              ; =223
100002480:     	mov	w19, #0x198e            ; =6542
100002484:     	mov	w20, #0xfff3            ; =65523
100002488:     	ldr	x22, [x22, #0x8]
10000248c:     	movk	x23, #0x5d4e, lsl #48
100002490:     	movk	x24, #0xa, lsl #48
100002494:     	ldr	x21, [x21, #0x48]
100002498:     	movk	x25, #0xa7c5, lsl #32
10000249c:     	movk	w26, #0xffe2, lsl #16
1000024a0:     	b	0x1000024c8 <search_primes()+0x88>
1000024a4:     	add	x19, x19, #0x1
1000024a8:     	madd	x8, x19, x23, x24
1000024ac:     	ror	x8, x8, #0x5
1000024b0:     	cmp	x8, x25
1000024b4:     	b.ls	0x100002544 <search_primes()+0x104>
1000024b8:     	add	x8, x20, #0x2
1000024bc:     	cmp	x20, x26
1000024c0:     	mov	x20, x8
1000024c4:     	b.hs	0x100002558 <search_primes()+0x118>
1000024c8:     	mov	x8, xzr
1000024cc:     	mov	x9, #0x4000000000000000 ; =4611686018427387904
1000024d0:     	mov	w10, #0x20              ; =32
1000024d4:     	mov	x11, x20
1000024d8:     	add	x13, x8, x9
1000024dc:     	subs	x12, x11, x13
1000024e0:     	b.ge	0x1000024f8 <search_primes()+0xb8>
1000024e4:     	asr	x8, x8, #1
1000024e8:     	lsr	x9, x9, #2
1000024ec:     	subs	w10, w10, #0x1
1000024f0:     	b.ne	0x1000024d8 <search_primes()+0x98>
1000024f4:     	b	0x100002504 <search_primes()+0xc4>
1000024f8:     	add	x8, x13, x9
1000024fc:     	mov	x11, x12
100002500:     	b	0x1000024e4 <search_primes()+0xa4>
100002504:     	ldr	w10, [x22, #0x4]
100002508:     	cmp	x11, x8
10000250c:     	cinc	w8, w8, gt
100002510:     	cmp	x10, x8
100002514:     	b.hi	0x1000024a4 <search_primes()+0x64>
100002518:     	add	x9, x22, #0x8
10000251c:     	mov	w11, #0x6630            ; =26160
100002520:     	udiv	x12, x20, x10
100002524:     	msub	x10, x12, x10, x20
100002528:     	cbz	x10, 0x1000024b8 <search_primes()+0x78>
10000252c:     	cbz	x11, 0x1000024a4 <search_primes()+0x64>
100002530:     	ldr	w10, [x9], #0x4
100002534:     	sub	x11, x11, #0x4
100002538:     	cmp	x10, x8
10000253c:     	b.ls	0x100002520 <search_primes()+0xe0>
100002540:     	b	0x1000024a4 <search_primes()+0x64>
100002544:     	mov	x0, x21
100002548:     	mov	x1, x19
10000254c:     	mov	x2, x20
100002550:     	bl	0x100013ac4 <checkpoint_ends_run(SearchLimits const&, long long, long long)>
100002554:     	tbz	w0, #0x0, 0x1000024b8 <search_primes()+0x78>
100002558:     	ldp	x29, x30, [sp, #0x40]
10000255c:     	ldp	x20, x19, [sp, #0x30]
100002560:     	ldp	x22, x21, [sp, #0x20]
100002564:     	ldp	x24, x23, [sp, #0x10]
100002568:     	ldp	x26, x25, [sp], #0x50
10000256c:     	ret

0000000100002570 <search_primes_for_worker(WorkerProgress&)>:
100002570:     	stp	x28, x27, [sp, #-0x60]!
100002574:     	stp	x26, x25, [sp, #0x10]
100002578:     	stp	x24, x23, [sp, #0x20]
10000257c:     	stp	x22, x21, [sp, #0x30]
100002580:     	stp	x20, x19, [sp, #0x40]
100002584:     	stp	x29, x30, [sp, #0x50]
100002588:     	adrp	x23, 0x100050000 <dyld_stub_binder+0x100050000>
10000258c:     	mov	x24, #0xe61d            ; =58909
100002590:     	mov	x25, #0xb460            ; =46176
100002594:     	adrp	x22, 0x100050000 <dyld_stub_binder+0x100050000>
100002598:     	movk	x24, #0xbcb, lsl #16
10000259c:     	movk	x25, #0xc471, lsl #16
1000025a0:     	mov	x26, #0x1b46            ; =6982
1000025a4:     	movk	x24, #0x8fb0, lsl #32
1000025a8:     	movk	x25, #0x7c5a, lsl #32
1000025ac:     	movk	x26, #0xac47, lsl #16
1000025b0:     	mov	w27, #0xdf              ; =223
1000025b4:     	mov	x19, x0
1000025b8:     	mov	w20, #0x198e            ; =6542
1000025bc:     	mov	w21, #0xfff3            ; =65523
1000025c0:     	ldr	x23, [x23, #0x8]
1000025c4:     	movk	x24, #0x5d4e, lsl #48
1000025c8:     	movk	x25, #0xa, lsl #48
1000025cc:     	ldr	x22, [x22, #0x48]
1000025d0:     	movk	x26, #0xa7c5, lsl #32
1000025d4:     	movk	w27, #0xffe2, lsl #16
1000025d8:     	b	0x100002600 <search_primes_for_worker(WorkerProgress&)+0x90>
1000025dc:     	add	x20, x20, #0x1
1000025e0:     	madd	x8, x20, x24, x25
1000025e4:     	ror	x8, x8, #0x5
1000025e8:     	cmp	x8, x26
1000025ec:     	b.ls	0x10000267c <search_primes_for_worker(WorkerProgress&)+0x10c>
1000025f0:     	add	x8, x21, #0x2
1000025f4:     	cmp	x21, x27
1000025f8:     	mov	x21, x8
1000025fc:     	b.hs	0x100002694 <search_primes_for_worker(WorkerProgress&)+0x124>
100002600:     	mov	x8, xzr
100002604:     	mov	x9, #0x4000000000000000 ; =4611686018427387904
100002608:     	mov	w10, #0x20              ; =32
10000260c:     	mov	x11, x21
100002610:     	add	x13, x8, x9
100002614:     	subs	x12, x11, x13
100002618:     	b.ge	0x100002630 <search_primes_for_worker(WorkerProgress&)+0xc0>
10000261c:     	asr	x8, x8, #1
100002620:     	lsr	x9, x9, #2
100002624:     	subs	w10, w10, #0x1
100002628:     	b.ne	0x100002610 <search_primes_for_worker(WorkerProgress&)+0xa0>
10000262c:     	b	0x10000263c <search_primes_for_worker(WorkerProgress&)+0xcc>
100002630:     	add	x8, x13, x9
100002634:     	mov	x11, x12
100002638:     	b	0x10000261c <search_primes_for_worker(WorkerProgress&)+0xac>
10000263c:     	ldr	w10, [x23, #0x4]
100002640:     	cmp	x11, x8
100002644:     	cinc	w8, w8, gt
100002648:     	cmp	x10, x8
10000264c:     	b.hi	0x1000025dc <search_primes_for_worker(WorkerProgress&)+0x6c>
100002650:     	add	x9, x23, #0x8
100002654:     	mov	w11, #0x6630            ; =26160
100002658:     	udiv	x12, x21, x10
10000265c:     	msub	x10, x12, x10, x21
100002660:     	cbz	x10, 0x1000025f0 <search_primes_for_worker(WorkerProgress&)+0x80>
100002664:     	cbz	x11, 0x1000025dc <search_primes_for_worker(WorkerProgress&)+0x6c>
100002668:     	ldr	w10, [x9], #0x4
10000266c:     	sub	x11, x11, #0x4
100002670:     	cmp	x10, x8
100002674:     	b.ls	0x100002658 <search_primes_for_worker(WorkerProgress&)+0xe8>
100002678:     	b	0x1000025dc <search_primes_for_worker(WorkerProgress&)+0x6c>
10000267c:     	mov	x0, x19
100002680:     	mov	x1, x22
100002684:     	mov	x2, x20
100002688:     	mov	x3, x21
10000268c:     	bl	0x100025538 <worker_checkpoint_ends(WorkerProgress&, SearchLimits const&, long long, long long)>
100002690:     	tbz	w0, #0x0, 0x1000025f0 <search_primes_for_worker(WorkerProgress&)+0x80>
100002694:     	ldp	x29, x30, [sp, #0x50]
100002698:     	ldp	x20, x19, [sp, #0x40]
10000269c:     	ldp	x22, x21, [sp, #0x30]
1000026a0:     	ldp	x24, x23, [sp, #0x20]
1000026a4:     	ldp	x26, x25, [sp, #0x10]
1000026a8:     	ldp	x28, x27, [sp], #0x60
1000026ac:     	ret

